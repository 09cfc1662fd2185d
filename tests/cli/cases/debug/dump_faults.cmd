#tvasim --fault DEBUG_DRV_STATE=status:1 --fault DEBUG_FW_CORE=errno:EIO,after=1 --fault DEBUG_DRV_TRACE=errno:ENOENT
# The driver state is written whatever the driver's status, which is returned.
tvcli debug --dsave 1/0 dsave.bin
wc -c dsave.bin
# A request that fails inside the core: its status; the piece before it stays.
tvcli debug --fcoresave 1/0 core.bin
wc -c core.bin
# The driver trace's debug file cannot be opened: 45, and no file.
tvcli debug --dtrc 1/0 dtrc.bin
ls dtrc.bin
