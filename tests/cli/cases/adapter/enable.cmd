#tvasim --trace
#fastclock
# One function enabled, two disabled. Enabling passes each disabled function
# through "enabling" (the driver answers, the state polls follow); the
# enabled one answers 59, which counts as done. Enabling again finds every
# port's first function operational and sends nothing.
tvcli adapter --enable 1
tvcli adapter --enable 1
