# A driver that answers a piece with a non-zero status and leaves the offset
# where it was: the dump ends with that status (13) after the first piece.
timeout 20 tvcli debug --fcoresave 10:00:00:16:57:0a:00:00 stuck.bin
wc -c stuck.bin
# One that answers status 0 but does not move the offset on: TVA_STATUS_FAILED
# once the offset repeats, the two pieces before it and the repeated one kept.
timeout 20 tvcli debug --fcoresave 10:00:00:16:57:0b:00:00 stall.bin
wc -c stall.bin
