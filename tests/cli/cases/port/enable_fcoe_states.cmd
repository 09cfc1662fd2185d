# What the ports look like through those switches.
tvcli port --list
tvcli port --disable 1/0
tvcli port --list
tvcli port --enable 1/0
tvcli port --disable 1/1
tvcli port --list
