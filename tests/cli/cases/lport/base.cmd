# The built-in host: a function with its base port only prints one BP row
# and no footer; nothing for the boot list.
tvcli lport --list 1/0
tvcli lport --bfs_list 1/0
tvcli lport --query 1/1
tvcli lport --list 2/0
tvcli lport --list 2/2
