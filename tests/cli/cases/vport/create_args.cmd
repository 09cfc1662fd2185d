# Options after the port WWN; the name must fit with its terminator (127
# characters) and come back from /etc/tva.conf as it was given.
tvcli vport --create 1/0 21:00:00:16:57:0a:10:0g
tvcli vport --create 1/0 21:00:00:16:57:0a:10:01 -n
tvcli vport --create 1/0 21:00:00:16:57:0a:10:01 -s
tvcli vport --create 1/0 21:00:00:16:57:0a:10:01 -n 20:00:00:16:57:0a:10:0x
tvcli vport --create 1/0 21:00:00:16:57:0a:10:01 -x foo
tvcli vport --create 1/0 21:00:00:16:57:0a:10:01 -s a -s b
tvcli vport --create 1/0 21:00:00:16:57:0a:10:01 -s $(printf 'n%.0s' $(seq 128))
tvcli vport --create 1/0 21:00:00:16:57:0a:10:01 -s $(printf 'n%.0s' $(seq 129))
tvcli vport --create 1/0 21:00:00:16:57:0a:10:01 -s a,b
tvcli vport --create 1/0 21:00:00:16:57:0a:10:01 -s 'a"b'
tvcli vport --create 1/0 21:00:00:16:57:0a:10:01 -s 'a;b'
tvcli vport --create 1/0 21:00:00:16:57:0a:10:01 -s my_adapter_vp
tvcli vport --create 1/0 21:00:00:16:57:0a:10:01 -s "$(printf 'a\tb')"
cat /sys/class/fc_host/host3/npiv_vports_inuse
tvcli vport --create 1/0 21:00:00:16:57:0a:10:01 -s $(printf 'n%.0s' $(seq 127))
grep vport- /etc/tva.conf
tvcli port --speed 1/0 8
grep -c $(printf 'n%.0s' $(seq 127)) /etc/tva.conf
