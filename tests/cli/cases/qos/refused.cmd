#tvasim --trace
# Refusals that send nothing but reads: QoS on a port configured for loop,
# with rate limiting on, on an FCoE function (no request at all), and
# disabling QoS that is off.
tvcli qos --enable 1/0
tvcli qos --enable 1/1
tvcli qos --enable 2/0
tvcli qos --disable 1/1
