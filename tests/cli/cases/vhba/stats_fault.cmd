#tvasim --fault FCPIM_GET_DEL_ITN_STATS=status:1 --fault IOC_GET_STATS=status:7,after=1 --fault FCPIM_CLR_MODSTATS=status:7
# Without deleted-nexus statistics the rest is shown and the result is 0;
# a failing IOC statistics read or module reset is returned.
tvcli vhba --stats 1/0
tvcli vhba --stats 1/0
tvcli vhba --statsclr 1/0
