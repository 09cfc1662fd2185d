#tvasim --trace
#fastclock
# One function enabled, two disabled: disabling disables every function (the
# disabled ones answer at once); then there is nothing left to disable.
tvcli adapter --disable 1
tvcli adapter --disable 1
