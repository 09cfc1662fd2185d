# The memory test needs the whole adapter disabled (one port still up: 60,
# nothing more); a clean run; a failure record with its algorithm, and one
# with an algorithm the utility does not name.
tvcli diag --memtest 1
tvcli diag --memtest 2
tvcli diag --memtest 3
tvcli diag --memtest 4
