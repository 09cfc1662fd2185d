# The eight counters, each with its own value, through the statistics
# printer; a port without a PHY answers 183.
tvcli phy --stats 1/0
tvcli phy --stats 1/1
