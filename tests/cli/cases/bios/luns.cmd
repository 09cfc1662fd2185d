# Boot LUNs go into the record from the start position on: one LUN at
# position 0 replaces entry 0 alone, two LUNs at position 3 write the first
# into entry 3 and drop the second. A LUN is stored with its low 16 bits
# first, most significant byte first (1 shows as 0001-0000-0000-0000).
tvcli bios --enable 1/0 -o flash -d 5 -b 10:20:30:40:50:60:70:80,1 -b 10:20:30:40:50:60:70:81,2 -b 10:20:30:40:50:60:70:82,258 -b 10:20:30:40:50:60:70:83,65535
tvcli bios --query 1/0
tvcli bios --enable 1/0 -o flash -b 20:00:00:00:00:00:00:01,7
tvcli bios --query 1/0
tvcli bios --enable 1/0 -o firstlun -p 3 -b 20:00:00:00:00:00:00:03,3 -b 20:00:00:00:00:00:00:04,4
tvcli bios --query 1/0
tvcli bios --disable 1/0
tvcli bios --query 1/0
tvcli bios --disable 1/0
