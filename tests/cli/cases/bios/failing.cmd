#tvasim --fault BIOS_QUERY=status:1,times=1 --fault BIOS_PBC_QUERY=status:26
# A record the driver cannot read is not replaced by the default one (the
# next read still finds none and writes it); a pre-boot configuration it
# cannot give fails the query after the record was shown.
tvcli bios --query 1/0
tvcli bios --query 1/0
