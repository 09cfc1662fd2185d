# The driver takes the setting but /etc/tva.conf cannot be written: the
# command fails with the write's status rather than claiming success.
(trap '' XFSZ; ulimit -f 0; tvcli port --speed 1/0 8 2>&1; echo "exit $?") | cat
(trap '' XFSZ; ulimit -f 0; tvcli port --name 1/0 kept 2>&1; echo "exit $?") | cat
tvcli port --speed 1/0
grep -c port-speed /etc/tva.conf
