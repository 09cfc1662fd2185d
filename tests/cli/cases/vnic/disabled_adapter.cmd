# The configuration changes need the adapter's first function running.
tvcli vhba --disable 2/0
tvcli vnic --create 2/0
tvcli vnic --delete 2/0/2
