# The ARP and FARP counters through /dev/tvaipfc and their reset; a port
# without IP over FC counts nothing.
tvcli ipfc --stats 1/0
tvcli ipfc --statsclr 1/0
tvcli ipfc --stats 1/0
tvcli ipfc --stats 1/1
