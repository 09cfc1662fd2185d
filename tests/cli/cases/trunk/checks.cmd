# What keeps an adapter from trunking: one port, a mezzanine card, a
# converged adapter, ports that disagree in QoS, its bandwidths, rate
# limiting or speed, an address the fabric assigned, a port trunked already.
tvcli trunk --enable 1
tvcli trunk --enable 2
tvcli trunk --enable 3
tvcli trunk --query 3
tvcli trunk --enable 4
tvcli trunk --enable 5
tvcli trunk --enable 6
tvcli trunk --enable 7
tvcli trunk --enable 8
tvcli trunk --enable 9
tvcli trunk --disable 7
