# At the function's limit the create is refused before anything is
# written; a WWN already in use is refused by the transport.
tvcli vport --create 1/0 21:00:00:16:57:0a:10:01
tvcli vport --create 1/0 21:00:00:16:57:0a:10:02
tvcli vport --create 1/0 21:00:00:16:57:0a:10:03
tvcli vport --create 1/1 21:00:00:16:57:0a:10:01
cat /sys/class/fc_host/host3/npiv_vports_inuse
grep -c vport- /etc/tva.conf
