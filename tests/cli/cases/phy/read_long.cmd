# The driver reports more bytes than it was asked for: the file gets the
# 4096 bytes asked, nothing read past the buffer.
tvcli phy --read 1/0 fw.bin
wc -c < fw.bin
