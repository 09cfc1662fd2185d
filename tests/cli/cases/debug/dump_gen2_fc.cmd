# Second generation, FC function (0x21): the table in FC mode, the serdes
# registers through the indirect pair 0x1e034 / 0x1e038 and 0x26800 /
# 0x26c00, RDS and TDS of 120 FIDs on port 0. Port 1's AHB is not enabled
# (bit 23 of 0x14208 clear): no serdes registers.
tvcli debug --dump 1/0
tvcli debug --dump 1/1
