#tvasim --fault RPORT_GET_ATTR=status:19,after=1
# A row whose attributes fail prints the remote port's WWN and ends with
# that status.
tvcli rport --list 1/0
