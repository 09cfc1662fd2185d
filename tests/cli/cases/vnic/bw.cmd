# The current bandwidth gives the defaults; the change shows in the
# configuration after the next reboot. Port 1 hears it through the
# function itself as well.
tvcli vnic --bw 1/0/2 -bmin 2.5G
tvcli vnic --bw 1/1/3 -bmin 500M -bmax 5G
tvcli pcifn --list 1
tvcli vnic --query 1/0 | grep Bandwidth
tvcli vnic --bw 1/0/2 -bmax 0
tvcli vnic --bw 1/0/2 -bmin 3G
tvcli vnic --bw 1/0/2 -bmin 3G -bmin 1G
tvcli vnic --bw 1/0/2 -bmax
tvcli vnic --bw 1/0/0 -bmax 5G
tvcli vnic --bw 1/0/7 -bmax 5G
