#tvasim --fault FCPIM_LUNMASK_DELETE=status:13,times=1 --fault FCPIM_LUNMASK_CLEAR=status:13,times=1
# The driver refuses a delete and a clear (the LUN is busy): the list keeps
# its entries and the host keeps its devices.
tvcli fcpim --lunmaskadd 1/0 50:06:01:60:3b:20:00:01 0001-0000-0000-0000
tvcli fcpim --lunmaskenable 1/0
tvcli fcpim --lunmaskdelete 1/0 50:06:01:60:3b:20:00:01 0001-0000-0000-0000
tvcli fcpim --lunmaskclear 1/0
tvcli fcpim --lunmaskquery 1/0
ls /sys/class/scsi_device/
cat /var/log/tvasim/scsi.log
