# The driver takes the policy but /etc/tva.conf cannot be written: the
# command fails with the write's status and prints no success.
(trap '' XFSZ; ulimit -f 0; tvcli auth --policy 1/0 on 2>&1; echo "exit $?") | cat
grep -c auth /etc/tva.conf
