#tvasim --trace
# A name /etc/tva.conf keeps for another adapter is refused before anything
# is sent; the adapter that has it may set it again.
tvcli adapter --name 2 west-1
tvcli adapter --name 1 west-1
tvcli adapter --name 2 west-1
