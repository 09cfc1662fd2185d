# The record is written with its default (disabled, VLAN 0) on the first
# read; enabling or disabling twice is refused.
tvcli ethboot --query 2/0
tvcli ethboot --enable 2/0
tvcli ethboot --enable 2/0
tvcli ethboot --query 2/0
tvcli ethboot --disable 2/0
tvcli ethboot --disable 2/0
tvcli ethboot --query 2/1
