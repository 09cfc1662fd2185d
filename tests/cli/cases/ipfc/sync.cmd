# The driver takes the switch but /etc/tva.conf cannot be written: the
# command fails with the write's status and prints no success.
(trap '' XFSZ; ulimit -f 0; tvcli ipfc --disable 1/0 2>&1; echo "exit $?") | cat
grep -c ipfc /etc/tva.conf
tvcli ipfc --query 1/0
