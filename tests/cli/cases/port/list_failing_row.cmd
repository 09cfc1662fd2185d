#tvasim --fault PORT_GET_ATTR@0000:0a:00.1=status:1 --fault ETHPORT_GET_ATTR@0000:0b:00.3=errno:EIO
# A row that cannot be read is a row of dashes; the list goes on and ends
# with status 4027 (no message of its own).
tvcli port --list
tvcli port --list -terse
