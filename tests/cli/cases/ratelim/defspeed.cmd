# The default speed against each adapter's top speed (a 4G, an 8G and a
# 16G card, and the FCoE side of a converged one); "auto" and other words
# are syntax errors.
tvcli ratelim --defspeed 1/0
tvcli ratelim --defspeed 1/0 8
tvcli ratelim --defspeed 1/0 2
tvcli ratelim --defspeed 1/0 auto
tvcli ratelim --defspeed 1/0 3
tvcli ratelim --defspeed 2/0 8
tvcli ratelim --defspeed 3/0 16
tvcli ratelim --defspeed 3/0 8
tvcli ratelim --defspeed 4/0 8
tvcli ratelim --defspeed 4/0 4
tvcli ratelim --defspeed 1/0
grep defspeed /etc/tva.conf
(trap '' XFSZ; ulimit -f 0; tvcli ratelim --defspeed 3/0 4 2>&1; echo "exit $?") | cat
tvcli ratelim --query 3/0
