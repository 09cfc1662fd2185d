# Options and checks in their order; every refusal leaves the record as it
# was (the queries show it unchanged).
tvcli bios --enable 1/0 -t loop
tvcli bios --enable 1/0 -t loop -o FLASH -s 4
tvcli bios --query 1/0
tvcli bios --enable 1/0 -s 16
tvcli bios --enable 1/0 -s 1
tvcli bios --enable 1/0 -s 10
tvcli bios --enable 1/0 -s 3
tvcli bios --enable 1/0 -s 8 -s 4
tvcli bios --enable 1/0 -d 3
tvcli bios --enable 1/0 -d 10 -p 4
tvcli bios --enable 1/0 -p 4294967296
tvcli bios --enable 1/0 -o later
tvcli bios --enable 1/0 -o auto -x 1
tvcli bios --enable 1/0 -o auto -d
tvcli bios --enable 1/0 -b 10:20:30:40:50:60:70:80,70000
tvcli bios --enable 1/0 -b 10:20:30:40:50:60:70:80,0x10
tvcli bios --enable 1/0 -b 10:20:30:40:50:60:70,1
tvcli bios --enable 1/0 -b 10:20:30:40:50:60:70:80
tvcli bios --enable 1/0 -b 10:20:30:40:50:60:70:80,1 -b 10:20:30:40:50:60:70:80,2 -b 10:20:30:40:50:60:70:80,3 -b 10:20:30:40:50:60:70:80,4 -b 10:20:30:40:50:60:70:80,5
tvcli bios --query 1/0
# A converged port takes neither a speed nor a topology.
tvcli bios --enable 2/0 -s 10
tvcli bios --enable 2/0 -t p2p
tvcli bios --enable 2/0 -o flash -b 10:20:30:40:50:60:70:80,1
tvcli bios --query 2/0
