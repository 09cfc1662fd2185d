# Queue test of a disabled port: all queues, one queue, a first word other
# than -q ignored; the queue number's range and a missing value; a port that
# is not disabled.
tvcli diag --queuetest 1/0
tvcli diag --queuetest 1/0 -q 2
tvcli diag --queuetest 1/0 -x 3
tvcli diag --queuetest 1/0 -q 4
tvcli diag --queuetest 1/0 -q 4294967296
tvcli diag --queuetest 1/0 -q
tvcli diag --queuetest 1/1
