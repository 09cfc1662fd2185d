#tvasim --fault IOC_GET_FWSTATS@0000:0c:00.1=status:1,times=1 --fault LPORT_GET_ATTR@0000:0c:00.1=status:1
# Firmware statistics, each member under its heading. An FC initiator port:
# the initiator IO table and the FC member of the port union. A target
# port: the target IO table. A converged port of device 0x14 whose logical
# port has both roles: both IO tables, the FCoE member, the three module
# tables; its Ethernet function the IOC and module tables alone. A trunked
# port also shows the ADVSM and trunk tables; its function has 301 logical
# ports, more than the 256 the command asks for. The reset starts every
# counter from 0. A failing read prints nothing; a failing logical port
# read ends the command after the IOCFC table.
tvcli port --fwstats 1/0
tvcli port --fwstats 1/1 | grep -v '^	'
tvcli port --fwstats 1/1 | grep -A1 'Target Mode'
tvcli port --fwstats 2/0
tvcli port --fwstats 0000:0b:00.2
tvcli port --fwstats 3/0 | grep -v '^	'
tvcli port --fwstats 3/0 | grep -A1 -e ADVSM -e trunk
tvcli port --fwstatsclr 1/0
tvcli port --fwstats 1/0 | head -4
tvcli port --fwstats 3/1
tvcli port --fwstats 3/1
