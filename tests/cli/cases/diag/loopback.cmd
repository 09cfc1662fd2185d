# FC loopback of a disabled port: the defaults (serdes, 131072 frames, 4G on
# an FC port), each type, speed and option; a converged port runs at 10G
# without -s (4G is refused there) and cannot loop internally.
tvcli diag --loopback 1/0
tvcli diag --loopback 1/0 -t int -s 16 -c 1000 -p 12345678
tvcli diag --loopback 1/0 -p a5 -t ext -s auto -c 20
tvcli diag --loopback 1/0 -s 10
tvcli diag --loopback 2/0
tvcli diag --loopback 2/0 -s 4
tvcli diag --loopback 2/0 -t int
tvcli diag --loopback 2/1 -c 1
# Argument errors, before anything is sent: a count of 0 and one that wraps
# 32 bits, unknown words, missing values, a pattern too long or not hex; a
# repeated option is 4006.
tvcli diag --loopback 1/0 -c 0
tvcli diag --loopback 1/0 -c 4294967297
tvcli diag --loopback 1/0 -c 12x
tvcli diag --loopback 1/0 -t loop
tvcli diag --loopback 1/0 -s 3
tvcli diag --loopback 1/0 -x 1
tvcli diag --loopback 1/0 -p 123456789
tvcli diag --loopback 1/0 -p 12g4
tvcli diag --loopback 1/0 -t int -c
tvcli diag --loopback 1/0 -t int -t ext
# A frame that came back wrong (its number, what it carried; the pattern as
# the driver read it); preparation errors print nothing: a port not
# disabled, a speed the SFP lacks, a trunk with a port enabled.
tvcli diag --loopback 3/0 -c 100 -p 12345678
tvcli diag --loopback 1/1
tvcli diag --loopback 3/1 -s 16
tvcli diag --loopback 3/1 -s 8 -c 10
tvcli diag --loopback 4/0
