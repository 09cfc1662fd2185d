#tvasim --trace
# QoS on, or loop topology: refused with their messages, nothing sent but
# reads.
tvcli ratelim --enable 1/0
tvcli ratelim --enable 1/1
