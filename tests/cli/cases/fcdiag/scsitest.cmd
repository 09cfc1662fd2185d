# SCSI test of a target's LUNs: 512- and 4096-byte blocks (all Online), a
# controller (0x0C), a LUN answering INQUIRY with a check condition and one
# busy (SI marks), no device (0x1F), 4 TiB in 4096-byte blocks (no 32-bit
# wrap), 8 TiB in 512-byte blocks (READ CAPACITY(10) tops out), a LUN with
# flat addressing. Then targets whose REPORT LUNS claims more than it sends:
# a second, longer answer than the buffer asked for (the list stays in the
# buffer), and a length whose + 8 wraps in 32 bits. Then the arguments.
tvcli fcdiag --scsitest 1/0 50:00:00:00:0a:00:00:01
tvcli fcdiag --scsitest 1/0 50:00:00:00:0a:00:00:03 -l 10:00:00:16:57:0a:00:00
tvcli fcdiag --scsitest 1/0 50:00:00:00:0a:00:00:04
tvcli fcdiag --scsitest 1/0 50:00:00:00:0a:00:00:09
tvcli fcdiag --scsitest 1/0 50:00:00:00:0a:00:00:0g
tvcli fcdiag --scsitest 1/0 50:00:00:00:0a:00:00:01 -l
tvcli fcdiag --scsitest 1/0 50:00:00:00:0a:00:00:01 -x 10:00:00:16:57:0a:00:00
tvcli fcdiag --scsitest 1/0 50:00:00:00:0a:00:00:01 -l 10:00:00:16:57:0a:00
tvcli fcdiag --scsitest 1/0 50:00:00:00:0a:00:00:01 -l 10:00:00:16:57:0a:00:07
