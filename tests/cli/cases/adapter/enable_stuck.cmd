#tvasim --trace
#fastclock
# A function that never gets out of "enabling": twenty state polls, then the
# enable fails.
tvcli adapter --enable 1
