# An M12 block in NIC mode with capabilities NIC, CNA and FC16G and an ASIC
# block whose NFC-load flag (bit 0x4 of byte 31) is cleared on the way. The
# manufacturing partition reads back as written (the date aside), and the
# adapter's modes follow the new capabilities at once.
head -c 64 /dev/zero | tr '\0' '\377' > asic.bin
tvcli adapter --mode 1 nic
tvcli mfg --update 1 TVA00000099 TVM12-PART-NUMBER-TOO-LONG 12 2 NIC 10:00:00:16:57:99:00:00 --cap nic,CNA,FC16G --ablk asic.bin
tvcli flash --read 1 -m mfg.bin >/dev/null && od -A d -c -N 36 mfg.bin && od -A d -t x1 -j 40 -N 216 mfg.bin
tvcli flash --read 1 -s asic2.bin >/dev/null && od -A d -t x1 -N 64 asic2.bin
tvcli adapter --mode 1 nic
tvcli adapter --mode 1 hba
