# The QoS members of the port statistics union, and their reset.
tvcli qos --stats 1/0
tvcli qos --statsclr 1/0
tvcli qos --stats 1/0
tvcli qos --stats 2/0
