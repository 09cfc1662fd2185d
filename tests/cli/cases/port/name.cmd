# Port names: the rule of names, names another port of the adapter or a
# port of another adapter has already, and the empty name that clears the
# name of every function of the port.
tvcli port --name 2/0
tvcli port --name 1/0 abcdefghijklmnop
tvcli port --name 1/0 1port
tvcli port --name 1/0 port.one
tvcli port --name 1/0 adapter1
tvcli port --name 1/0 tva-hba-1-port0
tvcli port --name 1/0 tva-hba-1-port1
tvcli port --name 2/1 shared_1
tvcli port --name 1/0 shared_1
tvcli port --name 2/0 abcdefghijklmno
tvcli port --name 2/0
tvcli port --name 2/0/2
grep -e '-port-name\|-eth-name' /etc/tva.conf
tvcli port --name 2/0 ""
tvcli port --name 2/0/2
grep -c abcdefghijklmno /etc/tva.conf
