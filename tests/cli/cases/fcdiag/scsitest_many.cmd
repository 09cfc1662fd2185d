# 300 LUNs: more than the first REPORT LUNS buffer holds (101), so the list
# is asked for again with room for all of them.
tvcli fcdiag --scsitest 1/0 50:00:00:00:0a:00:00:02
