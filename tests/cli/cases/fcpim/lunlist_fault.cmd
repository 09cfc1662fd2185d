#tvasim --fault SCSI_CMND=errno:EIO,times=1
# The first target's REPORT LUNS fails: the list goes on with the next one.
tvcli fcpim --lunlist 1/0
