# New functions take the next free number of the configuration after the
# next reboot; the running functions stay as they are.
tvcli vnic --create 2/0 -bmin 1G -bmax 2.5G
tvcli vnic --create 2/1
tvcli pcifn --list 2
tvcli vnic --create 2/0 -bmin 5G -bmax 2G
tvcli vnic --create 2/0 -bmin
tvcli vnic --create 2/0 -bmin 1G -bmax
tvcli vnic --create 2/0 -bmin 1G -bmin 2G
tvcli vnic --create 2/0 -x 1G
tvcli vnic --create 2/0 -bmax 11G
tvcli vnic --create 2/0 -bmax 150M
tvcli pcifn --list 2 | grep -c ETH
