# The driver takes the value but /etc/tva.conf cannot be written: the
# command fails and the file keeps the old value.
tvcli fcpim --pathtov 1/0 20
(trap '' XFSZ; ulimit -f 0; tvcli fcpim --pathtov 1/0 45 2>&1; echo "exit $?") | cat
grep pathtov /etc/tva.conf
