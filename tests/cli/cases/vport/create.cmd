# A virtual port with a node WWN and a name, one with the function's own
# node WWN; sysfs shows both and /etc/tva.conf records them.
tvcli vport --create 1/0 21:00:00:16:57:0a:10:01 -n 20:00:00:16:57:0a:10:01 -s vp_one
tvcli vport --create 1/0 21:00:00:16:57:0a:10:02
cat /sys/class/fc_host/host3/npiv_vports_inuse
cat /sys/class/fc_vports/vport-3:0-0/port_name /sys/class/fc_vports/vport-3:0-0/node_name /sys/class/fc_vports/vport-3:0-0/symbolic_name
cat /sys/class/fc_vports/vport-3:0-1/node_name
grep vport- /etc/tva.conf
tvcli vport --stats 1/0 21:00:00:16:57:0a:10:01
tvcli vport --statsclr 1/0 21:00:00:16:57:0a:10:01
tvcli vport --stats 1/0 21:00:00:16:57:0a:10:09
