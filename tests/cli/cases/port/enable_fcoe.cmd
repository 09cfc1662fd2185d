#tvasim --trace
# On a converged port the FCoE function is switched alone where the
# Ethernet side must stay as it is: disabling while Ethernet is down already,
# enabling while Ethernet is up. Otherwise the whole port is switched, also
# when the Ethernet function is named.
tvcli port --disable 1/0
tvcli port --enable 1/0
tvcli port --disable 1/1
tvcli port --enable 1/1/3
tvcli port --disable 1/1/3
tvcli port --disable 1/1/3
