#tvasim --trace
tvcli vnic --enable 2/0
tvcli vnic --disable 2/0
tvcli vnic --disable 2/0
tvcli vnic --enable 2/0
