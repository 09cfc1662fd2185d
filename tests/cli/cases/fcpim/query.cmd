# Nexus attributes with profiling off, then on; a virtual port's nexus.
tvcli fcpim --query 1/0 50:06:01:60:3b:20:00:01
tvcli fcpim --query 1/0 50:06:01:61:3b:20:00:01 -l 2f:00:00:16:57:0a:00:01
tvcli fcpim --profile_on 1/0
tvcli fcpim --query 1/0 50:06:01:60:3b:20:00:01 | grep -c 'to <'
tvcli fcpim --profile_off 1/0
tvcli fcpim --query 1/0 50:06:01:60:3b:20:00:01 -l 10:00:00:16:57:0a:00:00
# unknown nexus, malformed WWNs
tvcli fcpim --query 1/0 50:06:01:60:3b:20:00:09
tvcli fcpim --query 1/0 50:06:01:60:3b:20:00
tvcli fcpim --query 1/0 50:06:01:60:3b:20:00:01 -l 2f:00
tvcli fcpim --query 1/0 50:06:01:60:3b:20:00:01 -l
