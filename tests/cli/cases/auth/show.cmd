# The attributes table for each outcome: no authentication, link down
# (uninit), no secret, a secret the switch does not share, the switch's own
# secret; then states the driver reports in the middle of an exchange, with
# the port in loopback or failed, names out of range left out.
tvcli auth --show 1/0
tvcli auth --policy 1/0 on
tvcli auth --show 1/0
tvcli auth --show 2/0
tvcli auth --show 2/1
tvcli auth --show 3/0
tvcli auth --show 3/1
tvcli auth --show 4/0
tvcli auth --show 4/1
tvcli auth --policy 4/1 on
