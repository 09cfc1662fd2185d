# Deleting with masking disabled removes no device; with masking enabled
# LUN 0 is never removed, LUN 1 is. A delete the driver refuses (no such
# entry, or the LUN in use) leaves the device where it is. Clear removes the
# devices of every entry when masking is enabled.
tvcli fcpim --lunmaskadd 1/0 50:06:01:60:3b:20:00:01 0001-0000-0000-0000
tvcli fcpim --lunmaskadd 1/0 50:06:01:60:3b:20:00:01 0000-0000-0000-0000
tvcli fcpim --lunmaskdelete 1/0 50:06:01:60:3b:20:00:01 0001-0000-0000-0000
tvcli fcpim --lunmaskadd 1/0 50:06:01:60:3b:20:00:01 0001-0000-0000-0000
tvcli fcpim --lunmaskadd 1/0 50:06:01:60:3b:20:00:01 0002-0000-0000-0000
tvcli fcpim --lunmaskenable 1/0
tvcli fcpim --lunmaskdelete 1/0 50:06:01:60:3b:20:00:01 0000-0000-0000-0000
tvcli fcpim --lunmaskdelete 1/0 50:06:01:60:3b:20:00:01 0003-0000-0000-0000
ls /sys/class/scsi_device/
tvcli fcpim --lunmaskdelete 1/0 50:06:01:60:3b:20:00:01 0001-0000-0000-0000
ls /sys/class/scsi_device/
tvcli fcpim --lunmaskclear 1/0
tvcli fcpim --lunmaskquery 1/0
ls /sys/class/scsi_device/
cat /var/log/tvasim/scsi.log
