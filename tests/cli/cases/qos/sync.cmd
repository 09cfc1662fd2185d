# The driver takes the switch but /etc/tva.conf cannot be written: the
# command fails with the write's status and prints no success.
(trap '' XFSZ; ulimit -f 0; tvcli qos --enable 1/0 2>&1; echo "exit $?") | cat
grep -c qos /etc/tva.conf
