# Query after create: online with its address, the node WWN and name it was
# given; the logical port list shows it next to the pre-boot port.
tvcli vport --create 1/0 21:00:00:16:57:0a:10:02 -n 20:00:00:16:57:0a:10:02 -s vp_two
tvcli vport --query 1/0 21:00:00:16:57:0a:10:02
tvcli lport --list 1/0
# A pre-boot port is shown as such and cannot be deleted.
tvcli vport --query 1/0 2f:00:00:16:57:0a:00:01
tvcli vport --delete 1/0 2f:00:00:16:57:0a:00:01
cat /sys/class/fc_host/host3/npiv_vports_inuse
# Delete: sysfs and /etc/tva.conf no longer hold it, and it is unknown.
tvcli vport --delete 1/0 21:00:00:16:57:0a:10:02
cat /sys/class/fc_host/host3/npiv_vports_inuse
grep vport- /etc/tva.conf
tvcli vport --query 1/0 21:00:00:16:57:0a:10:02
tvcli vport --delete 1/0 21:00:00:16:57:0a:10:02
# While the fabric has not answered the login: FDISC, no address.
tvcli vport --create 1/1 21:00:00:16:57:0a:11:01
tvcli vport --query 1/1 21:00:00:16:57:0a:11:01
# A switch that refuses NPIV logins leaves the port offline.
tvcli vport --create 2/0 21:00:00:16:57:0c:10:01
tvcli vport --query 2/0 21:00:00:16:57:0c:10:01
# A malformed WWN.
tvcli vport --query 1/0 21:00:00:16:57:0a:10
tvcli vport --delete 1/0 xyz
