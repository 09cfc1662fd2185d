#tvasim --trace --fault FRUVPD_WRITE=status:1,after=1
# The second chunk of a 5000-byte update fails: the update fails, and the
# first 4096 bytes stay written.
head -c 5000 /dev/zero | tr '\0' B > new.bin
tvcli fruvpd --update 1 new.bin
tvcli fruvpd --read 1 back.bin >/dev/null && cmp -n 4096 new.bin back.bin && od -A d -c -j 4088 -N 16 back.bin
