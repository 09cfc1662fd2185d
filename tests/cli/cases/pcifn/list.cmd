# PCI functions as they run (Active) and after the next reboot (Configured):
# function 3 is configured on port 1 but not enabled, shown as "3*". The
# configuration is read through the first function of port 0, which must be
# enabled and must exist.
tvcli pcifn --list 1
tvcli pcifn --list 2
tvcli pcifn --list 3
tvcli pcifn --list 4
