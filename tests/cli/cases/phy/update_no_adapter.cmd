# No adapter bound to the drivers.
tvcli phy --update -a img
