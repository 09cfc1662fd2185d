# The SFP of a port, byte for byte: a 16G short-wave module (internal
# calibration, power-on hours), an 8G long-wave one of another maker
# (external calibration), one the adapter does not support (banner, then
# the whole decode, exit 0), no module, a 10G module (its Ethernet codes
# only, no power-on hours), and raw memory of a copper GBIC whose texts
# hold control bytes.
tvcli diag --sfpshow 1/0
tvcli diag --sfpshow 1/1
tvcli diag --sfpshow 2/0
tvcli diag --sfpshow 2/1
tvcli diag --sfpshow 3/0
tvcli diag --sfpshow 0000:0d:00.2
