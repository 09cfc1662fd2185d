# /etc/tva.conf cannot be written (file-size limit 0, output through a pipe
# that has none): the driver took the new name, the file keeps the old one,
# and the command says so instead of reporting success.
tvcli adapter --name 1 first
(trap '' XFSZ; ulimit -f 0; tvcli adapter --name 1 second; echo "exit $?") 2>&1 | cat
cat /etc/tva.conf
tvcli adapter --name 1
