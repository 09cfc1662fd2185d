#tvasim --fault BIOS_CFG=status:1 --trace
# The port goes down, then its boot-over-SAN record cannot be written: the
# command fails with that status, and the file records the port as
# disabled all the same, or the driver's next start would enable it again.
tvcli port --disable 1/0
grep port-enable /etc/tva.conf
tvcli port --list -terse
