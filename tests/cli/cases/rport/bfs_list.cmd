# Remote port WWNs for boot: the local port WWN is the word itself; a
# failed read prints nothing and returns 0. A driver that claims 5001
# remote ports fills no more than the room of 1024.
tvcli rport --bfs_list 1/0
tvcli rport --bfs_list 1/0 2f:00:00:16:57:0a:00:01
tvcli rport --bfs_list 1/0 2f:00:00:16:57:0a:00:07
tvcli rport --bfs_list 1/0 2f:00
tvcli rport --bfs_list 1/1 | sort | uniq -c
