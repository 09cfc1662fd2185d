# Device 0x17 dumps the first-generation table as FC too (register values
# left out).
tvcli debug --dump 1/0 | grep -v '^[0-9a-f]\{8\}: '
