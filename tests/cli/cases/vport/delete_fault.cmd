#tvasim --fault VPORT_GET_ATTR=status:30,times=1
# The attributes are read before anything is deleted: their failure is
# returned and the port stays, in sysfs and in /etc/tva.conf.
tvcli vport --create 1/0 21:00:00:16:57:0a:10:01 -s keep
tvcli vport --delete 1/0 21:00:00:16:57:0a:10:01
cat /sys/class/fc_host/host3/npiv_vports_inuse
grep vport- /etc/tva.conf
tvcli vport --delete 1/0 21:00:00:16:57:0a:10:01
grep vport- /etc/tva.conf
