# Query and set the port settings the driver keeps. Every accepted setting
# is a line of /etc/tva.conf (defaults leave none) and a message that
# depends on whether the port is disabled.
tvcli port --dfsize 1/0
tvcli port --dfsize 1/0 70000
tvcli port --dfsize 1/0 4294967808
tvcli port --dfsize 1/0 18446744073709551616
tvcli port --dfsize 1/0 2k
tvcli port --dfsize 1/0 1000
tvcli port --dfsize 1/0 1024
tvcli port --speed 1/0 3
tvcli port --speed 1/0 2
tvcli port --speed 1/0 8
tvcli port --speed 1/0
tvcli port --topology 1/0 mesh
tvcli port --topology 1/0 LOOP
tvcli port --topology 1/0
tvcli port --topology 2/0 loop
tvcli port --alpaset 1/0 zz
tvcli port --alpaset 1/0 1ef
tvcli port --alpaset 1/0 ef
tvcli port --alpaset 1/0
tvcli port --list -terse
grep '^tva[0-9]-port-[^w]' /etc/tva.conf
# The same on a disabled port; then back to the defaults, which drop the lines.
tvcli port --disable 1/1
tvcli port --speed 1/1 4
tvcli port --alpaset 1/1 0x01
tvcli port --dfsize 1/1 512
tvcli port --topology 1/1 p2p
grep '^tva[0-9]-port-[^w]' /etc/tva.conf
tvcli port --dfsize 1/0 Auto
tvcli port --speed 1/0 AUTO
tvcli port --alpaclr 1/0
tvcli port --enable 1/1
tvcli port --query 1/1
grep '^tva[0-9]-port-[^w]' /etc/tva.conf
