tvcli vhba --create 1/0
tvcli vhba --create 1/0 a b
tvcli vhba --delete 1/0/0
tvcli vhba --bw 1/0/0 -bmin
