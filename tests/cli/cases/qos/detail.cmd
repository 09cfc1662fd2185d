# The virtual channels show while QoS is online; an extra word other than
# -d is refused.
tvcli qos --query 1/0 -d
tvcli qos --enable 1/0
tvcli qos --query 1/0 -d
tvcli qos --query 1/0 -x
tvcli qos --query 1/1 -d
