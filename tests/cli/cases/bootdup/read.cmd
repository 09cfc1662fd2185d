# The firmware partition, found by its type (here the fourth entry), to the
# file and its hexadecimal dump.
tvcli bootdup --read 1 -f fw.bin
wc -c fw.bin
cat fw.bin.hex; echo
tvcli flash --read 1 -f direct.bin -d 64 >/dev/null
cmp fw.bin direct.bin && echo same as the flash read
sed -E -e 's/[A-Z][a-z]{2} [A-Z][a-z]{2} [ 0-9][0-9] [0-9:]{8} [0-9]{4}/<date>/' -e 's/took:[0-9.]+/took:<secs>/' bootdup_log.txt
# -f is needed; the file cannot be the log.
tvcli bootdup --read 1 -o fw.bin
tvcli bootdup --read 1 -f bootdup_log.txt
