# The base fabric's login counters move with link events and reset.
tvcli fabric --stats 1/0
tvcli fabric --statsclr 1/0
tvcli fabric --stats 1/0
tvcli fabric --stats 2/0
