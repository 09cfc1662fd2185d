# 301 logical ports, room for 256: the list holds the 256 that fit.
tvcli lport --list 1/0 | sed -n '5p;9,10p'
tvcli lport --list 1/0 | grep -c '^VP '
tvcli lport --list 1/0 | tail -2
tvcli lport --bfs_list 1/0 | wc -l
