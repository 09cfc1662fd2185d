tvcli vnic --create 2/1 -bmax 50%
tvcli vnic --delete 2/1/4
tvcli vnic --delete 2/1/4
tvcli vnic --delete 2/0/0
tvcli vnic --delete 2/0/3
tvcli vnic --delete 2/1/3
tvcli pcifn --list 2
