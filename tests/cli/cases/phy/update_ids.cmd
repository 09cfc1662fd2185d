# Adapter words: an adapter that does not exist, a port word, no image.
tvcli phy --update 7 img
tvcli phy --update 1/0 img
tvcli phy --update 2 missing.img
