#tvasim --fault link_down:0000:10:00.0@0,for=300
# The counters follow link events; the reset starts them again. An FC
# function has none.
sleep 1
tvcli dcb --stats 1/0
tvcli dcb --statsclr 1/0
tvcli dcb --stats 1/0
tvcli dcb --stats 2/0
tvcli dcb --statsclr 2/0
