#tvasim --fault PORT_DISABLE_TRUNK=status:1,times=1 --trace
# Ports 0 to 2 of 4 are trunked. Untrunking them, the first request fails
# and the others succeed: the command fails with the first failure.
tvcli trunk --disable 1
tvcli trunk --disable 1
tvcli trunk --disable 1
