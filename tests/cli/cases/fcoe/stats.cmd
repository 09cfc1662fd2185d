# The FCoE members of the port statistics union, and their reset (which
# the driver refuses for an FC function).
tvcli fcoe --stats 2/0
tvcli fcoe --statsclr 2/0
tvcli fcoe --stats 2/0
tvcli fcoe --statsclr 1/0
