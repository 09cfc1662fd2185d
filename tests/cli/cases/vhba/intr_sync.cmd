# The driver takes the settings but /etc/tva.conf cannot be written: the
# command fails instead of reporting them configured.
tvcli vhba --intr 1/0 -c on 100 200
(trap '' XFSZ; ulimit -f 0; tvcli vhba --intr 1/0 -c on 50 60 2>&1; echo "exit $?") | cat
tvcli vhba --query 1/0 | grep Interrupt
grep -E 'coalesce|delay|latency' /etc/tva.conf
