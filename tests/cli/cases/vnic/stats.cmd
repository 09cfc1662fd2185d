tvcli vnic --stats 1/0
tvcli vnic --statsclr 1/0
tvcli vnic --stats 1/0 | grep -E 'Rx frames|Tx packets'
