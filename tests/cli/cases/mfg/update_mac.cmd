# An M11 block takes a MAC; capability bytes and an ASIC block are only for
# the models that have them, so --cap and --ablk leave nothing here.
head -c 64 /dev/zero > asic.bin
tvcli mfg --update 1 TVA00000011 TVM11-0001 11 4 CNA 10:00:00:16:57:11:00:00 00:16:57:11:00:00 --ablk asic.bin --cap CNA
tvcli flash --read 1 -m mfg.bin >/dev/null && od -A d -t x1 -j 120 -N 36 mfg.bin && od -A d -c -j 148 -N 8 mfg.bin
tvcli flash --query 1 | grep -w asic
