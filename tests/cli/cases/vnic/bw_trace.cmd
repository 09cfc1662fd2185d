#tvasim --trace
tvcli vnic --bw 2/1/3 -bmax 5G
