# Nexus statistics and their reset.
tvcli fcpim --stats 1/0 50:06:01:60:3b:20:00:01
tvcli fcpim --statsclr 1/0 50:06:01:60:3b:20:00:01
tvcli fcpim --stats 1/0 50:06:01:60:3b:20:00:01 | grep -i 'prli sent'
tvcli fcpim --statsclr 1/0 50:06:01:60:3b:20:00:07
