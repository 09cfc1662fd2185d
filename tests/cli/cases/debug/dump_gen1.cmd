# First generation (device 0x13): the page register, the blocks of the
# function's port for an FC function, then RDS and TDS of 120 FIDs on port 0.
tvcli debug --dump 1/0
tvcli debug --dump 1/1
