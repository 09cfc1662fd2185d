#tvasim --fault IOC_GET_ATTR=status:1,after=2
# The attributes cannot be read (the scan's reads go through): their status.
tvcli debug --dump 1/0
