#tvasim --fault LPORT_GET_IOSTATS=status:26
# The I/O statistics fail: the port's table is printed, the result is the
# second read's.
tvcli lport --stats 1/0
