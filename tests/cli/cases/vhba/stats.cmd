# IOC, active and deleted nexus statistics, then their reset: the driver
# and module counters start again from 0.
tvcli vhba --stats 1/0
tvcli vhba --statsclr 1/0
tvcli vhba --stats 1/0
