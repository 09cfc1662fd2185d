# Remote port counters and their reset, through the base port (no "-l":
# the physical port's WWN) and a virtual port.
tvcli rport --stats 1/0 50:06:01:60:3b:20:00:01
tvcli rport --statsclr 1/0 50:06:01:60:3b:20:00:01
tvcli rport --stats 1/0 50:06:01:60:3b:20:00:01 -l 2f:00:00:16:57:0a:00:01 | grep -v ': 0$'
tvcli rport --statsclr 1/0 50:06:01:60:3b:20:00:09
tvcli rport --stats 1/0 50:06:01:60:3b:20
