# A speed is assigned only where none was learned from the remote port
# (status 77 otherwise); "auto" and "1" are refused.
tvcli rport --speed 1/0 50:06:01:60:3b:20:00:01 4
tvcli rport --speed 1/0 21:00:00:24:ff:4c:10:01 auto
tvcli rport --speed 1/0 21:00:00:24:ff:4c:10:01 1
tvcli rport --speed 1/0 21:00:00:24:ff:4c:10:01 3
tvcli rport --speed 1/0 21:00:00:24:ff:4c:10:01 4
tvcli rport --query 1/0 21:00:00:24:ff:4c:10:01 | tail -4
tvcli rport --list 1/0
tvcli rport --speed 1/0 50:06:01:60:3b:20:00:99 4
