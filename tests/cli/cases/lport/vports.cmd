# Base and virtual ports: the pre-boot mark wins over the synthetic one,
# each footer once; a 128-character symbolic name and a 16-character switch
# address fill their fields and print whole, the MAC after the address.
tvcli lport --list 1/0
tvcli lport --bfs_list 1/0
tvcli lport --query 1/0
tvcli lport --query 1/0 -l 2f:00:00:16:57:0a:00:01
tvcli lport --query 1/0 -l 2f:00:00:16:57:0a:00:09
tvcli lport --query 1/0 -l 2f:00:00:16:57:0a:00:0x
tvcli lport --query 1/0 -x 2f:00:00:16:57:0a:00:01
# loop topology: no fabric lines
tvcli lport --query 1/1
tvcli lport --list 1/1
# FCoE: only the "*" footer; the switch address then the FPMA MAC
tvcli lport --list 2/0
tvcli lport --query 2/0
tvcli lport --query 2/0 -l 2f:00:00:16:57:0b:00:01
