# Remote ports of the base port and of a virtual port; a function that
# sees none.
tvcli rport --list 1/0
tvcli rport --list 1/0 -l 2f:00:00:16:57:0a:00:01
tvcli rport --list 1/1
tvcli rport --list 1/0 -l 2f:00:00:16:57:0a:00:07
