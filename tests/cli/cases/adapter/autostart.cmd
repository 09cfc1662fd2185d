# Auto start is bit 0x4 of byte 28 of the ASIC partition (here 0xf3 to
# begin with): on sets it, off clears it, the other bytes stay. An ASIC
# partition of 28 bytes does not reach it, an empty one holds nothing: both
# "Flash is empty". Only device 0x22 has the switch.
tvcli adapter --autostart 1 on
tvcli flash --read 1 -s asic.bin >/dev/null && od -A d -t x1 -N 64 asic.bin
tvcli adapter --autostart 1 off
tvcli flash --read 1 -s asic.bin >/dev/null && od -A d -t x1 -j 24 -N 8 asic.bin
tvcli adapter --autostart 1 maybe
tvcli adapter --autostart 2 on
tvcli adapter --autostart 3 on
tvcli adapter --autostart 4 on
