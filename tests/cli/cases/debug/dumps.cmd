#tvasim --trace
# Dumps print nothing on success and write the driver's bytes; the firmware
# core comes in three pieces.
tvcli debug --dtrc 1/0 dtrc.bin
tvcli debug --dsave 1/0 dsave.bin
tvcli debug --ftrc 1/0 ftrc.bin
tvcli debug --fsave 1/0 fsave.bin
tvcli debug --fcoresave 1/0 core.bin
wc -c dtrc.bin dsave.bin ftrc.bin fsave.bin core.bin
# A file that cannot be created: TVA_STATUS_EFOPEN (45). The core dump opens
# its file first and so asks the driver nothing.
tvcli debug --dtrc 1/0 /nonexistent/dtrc.bin
tvcli debug --dsave 1/0 /nonexistent/dsave.bin
tvcli debug --fcoresave 1/0 /nonexistent/core.bin
