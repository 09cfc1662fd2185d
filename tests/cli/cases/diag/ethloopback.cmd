# Ethernet loopback of a disabled port: the defaults (131072 frames) and a
# result byte that is not 0; the options; their errors (a repeat is 4006);
# a bad frame (the counters and the mis-match lines); a port not disabled.
tvcli diag --ethloopback 2/0
tvcli diag --ethloopback 2/0 -t ext -c 1000 -p 12345678
tvcli diag --ethloopback 2/0 -c 131073
tvcli diag --ethloopback 2/0 -c 4294967297
tvcli diag --ethloopback 2/0 -t int
tvcli diag --ethloopback 2/0 -c 5 -c 6
tvcli diag --ethloopback 2/0 -s 4
tvcli diag --ethloopback 2/0 -p 123456789
tvcli diag --ethloopback 2/0 -p 1 -c
tvcli diag --ethloopback 2/1 -c 5000 -p a5
tvcli diag --ethloopback 3/0 -c 1
