#tvasim --trace
# A VLAN out of range, or not a plain number, sends nothing; the VLAN
# already stored is not written again.
tvcli ethboot --vlan 2/0 4095
tvcli ethboot --vlan 2/0 -1
tvcli ethboot --vlan 2/0 4294967306
tvcli ethboot --vlan 2/0 10
tvcli ethboot --vlan 2/0 10
tvcli ethboot --query 2/0
