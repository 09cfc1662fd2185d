#tvasim --fault SCSI_CMND=errno:EIO,after=7
# A pass-through that fails mid-scan: the rows so far, then its status.
tvcli fcdiag --scsitest 1/0 50:00:00:00:0a:00:00:01
