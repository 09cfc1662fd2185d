#tvasim --fault ADAPTER_CFG_MODE=errno:EIO,times=1
# With -f the adapter's settings are cleared after the mode change: the
# configuration partitions (here the pre-boot one) are erased. A mode
# request that never reached the driver changed nothing, so nothing is
# erased then.
tvcli adapter --mode 1 HBA -f
tvcli flash --query 1
tvcli adapter --mode 1 HBA -f
tvcli flash --query 1
