# Switching the port log follows the vHBA's plog_enabled: disabling a
# disabled log is 104, enabling an enabled one 103; only exact words.
tvcli debug --portlogctl 1/0 disable
tvcli debug --portlogctl 1/0 enable
tvcli debug --portlogctl 1/0 enable
tvcli debug --portlogctl 1/0 Enable
TZ=UTC tvcli debug --portlog 1/0
# Events the driver sees land in the log while it is enabled (the time
# column is today's and left out here).
echo 1000000000000001:2000000000000001 > /sys/class/fc_host/host3/vport_create
echo 1000000000000001:2000000000000001 > /sys/class/fc_host/host3/vport_delete
tvcli debug --portlog 1/0 | sed -E "s,^../../.. ..:..:..,mm/dd/yy hh:mm:ss,"
tvcli debug --portlogclear 1/0
tvcli debug --portlog 1/0
tvcli debug --portlogctl 1/0 disable
echo 1000000000000002:2000000000000002 > /sys/class/fc_host/host3/vport_create
tvcli debug --portlog 1/0
tvcli debug --portlogctl 1/0 enable
tvcli debug --portlog 1/0
