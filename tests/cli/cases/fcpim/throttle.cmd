#tvasim --trace
# Query, set and clear the I/O throttle; 65536 (low 16 bits 0) and 65537
# (would wrap to 1) are refused before any request.
tvcli fcpim --throttlequery 1/0
tvcli fcpim --throttleset 1/0 500
tvcli fcpim --throttlequery 1/0
tvcli fcpim --throttleset 1/0 65536
tvcli fcpim --throttleset 1/0 65537
tvcli fcpim --throttleset 1/0 0
tvcli fcpim --throttleset 1/0 -5
tvcli fcpim --throttleset 1/0 2001
tvcli fcpim --throttleclear 1/0
tvcli fcpim --throttlequery 1/0
tvcli fcpim --throttlequery 1/1
tvcli fcpim --throttleset 1/1 1025
