# Every LUN of every target the port sees: the short and the verbose list.
# A LUN above 2 TiB takes its size from READ CAPACITY(16); LUN 300 (flat
# addressing, 412c-...) is LUN 300 for its device name and the commands; a
# tape shows no size; a LUN that fails INQUIRY shows dashes; a device name of
# 100 characters is shown whole; a target that claims more LUNs than its list
# holds shows the ones it sent; an initiator is not listed.
tvcli fcpim --lunlist 1/0
tvcli fcpim --lunlist 1/0 -v
tvcli fcpim --lunlist 1/0 -l 10:00:00:16:57:0a:00:00 -v
# LUN masking: the list shows what the mask lets through
tvcli fcpim --lunmaskadd 1/0 50:06:01:60:3b:20:00:01 0001-0000-0000-0000
tvcli fcpim --lunmaskenable 1/0
tvcli fcpim --lunlist 1/0
# a port that sees no remote port
tvcli fcpim --lunlist 1/1
