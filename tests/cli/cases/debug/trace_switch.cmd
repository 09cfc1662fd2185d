#tvasim --trace
# The driver trace switch; the firmware trace cannot be switched (26) and its
# commands send nothing; --itrc does nothing (26).
tvcli debug --dstart 1/0
tvcli debug --dstop 1/0
tvcli debug --fstart 1/0
tvcli debug --fstop 1/0
tvcli debug --itrc itrc.bin
ls itrc.bin
# Saved state cleared: the saved-state dump then holds zeros only.
tvcli debug --fsaveclr 1/0
tvcli debug --fsave 1/0 fsave.bin
od -An -tx1 fsave.bin | sort -u
