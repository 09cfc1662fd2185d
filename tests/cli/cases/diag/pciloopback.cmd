# PCI loopback: a pattern and an optional count on a storage and on an
# Ethernet function; bad patterns and counts, a count that would wrap.
tvcli diag --pciloopback 1/0 a5a5a5a5
tvcli diag --pciloopback 1/0 5 -c 1000
tvcli diag --pciloopback 0000:0b:00.2 ff -c 3
tvcli diag --pciloopback 1/0 123456789
tvcli diag --pciloopback 1/0 12g4
tvcli diag --pciloopback 1/0 ff -c 0
tvcli diag --pciloopback 1/0 ff -c 4294967297
tvcli diag --pciloopback 1/0 ff -n 3
tvcli diag --pciloopback 1/0 ff -c
