# Temperatures by chip: raw 400 on device 0x22 is 30.74 degrees, the board
# sensor's -5.5; a chip with a junction sensor only; one with a board sensor
# only; sensors that could not be read.
tvcli diag --tempshow 1
tvcli diag --tempshow 2
tvcli diag --tempshow 3
tvcli diag --tempshow 4
