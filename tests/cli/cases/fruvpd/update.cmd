#tvasim --trace
# The FRU VPD area (8192 bytes here) moves in chunks of at most 4096 bytes.
# A file larger than the area is refused before anything is written.
tvcli fruvpd --read 1 area.bin
tvcli fruvpd --read 1 area.bin
od -A d -c -N 24 area.bin
head -c 5000 /dev/zero | tr '\0' A > new.bin
tvcli fruvpd --update 1 new.bin
head -c 8193 /dev/zero > big.bin
tvcli fruvpd --update 1 big.bin
tvcli fruvpd --update 1 missing.bin
tvcli fruvpd --read 1 back.bin >/dev/null && cmp -n 5000 new.bin back.bin && od -A d -c -j 4992 -N 16 back.bin
