#tvasim --fault PORT_GET_STATS@0000:0a:00.1=status:1 --fault PORT_RESET_STATS@0000:0a:00.1=errno:EIO
# Port statistics: the FC counters of an FC port (the link counts of the
# link up the port came up with), the Ethernet counters of a converged port
# through either of its functions. A reset starts them from 0 again; the
# other port keeps its own. A failing read prints no heading, a failing
# reset no success line.
tvcli port --stats 1/0
tvcli port --statsclr 1/0
tvcli port --stats 1/0 | grep -e statistics -e NOS -e LR
tvcli port --stats 2/0
tvcli port --stats 0000:0b:00.2 | head -3
tvcli port --stats 1/1
tvcli port --statsclr 1/1
