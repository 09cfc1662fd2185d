#tvasim --trace
# The path time-out: 61 and numbers that would wrap are refused before any
# request; 60 and 0 are recorded in /etc/tva.conf once the driver took them.
tvcli fcpim --pathtov 1/0 61
tvcli fcpim --pathtov 1/0 4294967297
tvcli fcpim --pathtov 1/0 18446744073709551616
tvcli fcpim --pathtov 1/0 3x
tvcli fcpim --pathtov 1/0 60
grep pathtov /etc/tva.conf
