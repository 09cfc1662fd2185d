# Sixteen entries fill the list; the seventeenth is refused. An initiator
# that is not one of the port's logical ports is unknown. The uninitialized
# mask of the second port reads as such.
tvcli fcpim --lunmaskadd 1/0 50:06:01:60:3b:20:00:01 0011-0000-0000-0000
tvcli fcpim --lunmaskadd 1/0 50:06:01:60:3b:20:00:01 0001-0000-0000-0000 -l 10:00:00:16:57:0a:00:99
tvcli fcpim --lunmaskadd 1/0 50:06:01:60:3b:20:00:01 0012-0000-0000-0000
tvcli fcpim --lunmaskquery 1/0
tvcli fcpim --lunmaskquery 1/1
tvcli fcpim --lunmaskenable 1/1
