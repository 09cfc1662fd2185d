# Counters of a port whose switch took the secret and of one whose switch
# refused it; their reset; an FCoE function without authentication; an
# Ethernet function is no FC path.
tvcli auth --stats 1/0
tvcli auth --stats 1/1
tvcli auth --statsclr 1/0
tvcli auth --stats 1/0
tvcli auth --stats 2/0
tvcli auth --show 2/0/2
