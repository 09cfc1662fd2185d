#tvasim --fault PORT_CFG_MODE=errno:EIO,times=1
# The operating mode of a port: the mode word in any case, then only "-f".
# Only an operational function of device 0x22 on an untrunked port takes a
# mode its adapter's capabilities allow (HBA and CNA here, no NIC). With -f
# the settings are cleared once the driver took the mode: the pre-boot
# configuration partition is erased; a mode request that never reached
# the driver changed nothing, so nothing is erased then.
tvcli port --mode 1/0 HBA -f
tvcli flash --query 1 | grep pbc
tvcli port --mode 1/0 HBA -f
tvcli flash --query 1 | grep pbc
tvcli port --mode 1/1 cna
tvcli port --mode 1/1 Nic
tvcli port --mode 1/1 eth
tvcli port --mode 1/1 CNA -x
tvcli port --mode 2/0 cna
tvcli port --mode 3/0 hba
tvcli port --mode 4/0 cna
