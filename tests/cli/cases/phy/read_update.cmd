# An image with its version in the first four bytes (0x0507) and a last byte
# that makes the bytes XOR to 0 is written to both ports, read back as
# written, and the PHY reports its version. --read prints nothing.
{ printf '\007\005\000\000'; head -c 4091 /dev/zero; printf '\002'; } > img; tvcli phy --update 1 img
tvcli phy --read 1/1 back.bin
cmp img back.bin && echo "port 1/1 holds the image"
tvcli phy --query 1/1
