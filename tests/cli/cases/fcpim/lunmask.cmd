# Masking on an empty list warns; entries added with and without -l (the
# driver fills in the base port), a repeated entry refused; the query and
# its filters; each add rescans the target's host, and a delete with
# masking enabled removes that LUN's device, which the next add brings back.
tvcli fcpim --lunmaskquery 1/0
tvcli fcpim --lunmaskenable 1/0
tvcli fcpim --lunmaskadd 1/0 50:06:01:60:3b:20:00:01 0001-0000-0000-0000
tvcli fcpim --lunmaskadd 1/0 50:06:01:60:3b:20:00:01 0002-0000-0000-0000 -l 10:00:00:16:57:0a:00:00
tvcli fcpim --lunmaskadd 1/0 50:06:01:60:3b:20:00:01 0002-0000-0000-0000
tvcli fcpim --lunmaskadd 1/0 50:06:01:60:3b:20:00:77 0000-0000-0000-0000
tvcli fcpim --lunmaskquery 1/0
tvcli fcpim --lunmaskquery 1/0 -r 50:06:01:60:3b:20:00:77
tvcli fcpim --lunmaskquery 1/0 -l 10:00:00:16:57:0a:00:00 -r 50:06:01:60:3b:20:00:01
tvcli fcpim --lunmaskquery 1/0 -l 10:00:00:16:57:0a:00:99
tvcli fcpim --lunmaskdelete 1/0 50:06:01:60:3b:20:00:01 0001-0000-0000-0000
ls /sys/class/scsi_device/
tvcli fcpim --lunmaskadd 1/0 50:06:01:60:3b:20:00:01 0001-0000-0000-0000
ls /sys/class/scsi_device/ /sys/class/scsi_device/3:0:0:1/device/block
tvcli fcpim --lunmaskdelete 1/0 50:06:01:60:3b:20:00:77 0000-0000-0000-0000
cat /var/log/tvasim/scsi.log
# the other port's mask is its own
tvcli fcpim --lunmaskquery 1/1
tvcli fcpim --lunmaskdisable 1/0
tvcli fcpim --lunmaskquery 1/0 -r 50:06:01:60:3b:20:00:01
