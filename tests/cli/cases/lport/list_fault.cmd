#tvasim --fault LPORT_GET_ATTR=status:18,after=2
# A logical port whose attributes fail ends the list with that status, no
# closing rule; the boot list stops quietly and returns 0.
tvcli lport --list 1/0
tvcli lport --bfs_list 1/0
