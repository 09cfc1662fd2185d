# Each adapter's switch advertises other LLDP and DCBX data: a MAC chassis
# (1), IPv4 chassis and port with mixed PFC groups and an iSCSI table (2),
# IPv6 chassis and MAC port (3), another address family (4), lengths of
# 255 over 128-byte values (5), DCBX not advertised (6), reasons that end
# the report early (7, 9), loopback (8), an unknown reason (10), no LLDP
# data at all (11); an FC function has no DCB (12).
tvcli dcb --query 1/0
tvcli dcb --query 2/0
tvcli dcb --query 3/0
tvcli dcb --query 4/0
tvcli dcb --query 5/0
tvcli dcb --query 6/0
tvcli dcb --query 7/0
tvcli dcb --query 8/0
tvcli dcb --query 9/0
tvcli dcb --query 10/0
tvcli dcb --query 11/0
tvcli dcb --query 12/0
tvcli dcb --query 2/0/2
