# The FCoE function of a converged port switched alone; the other
# functions of the port are not FCoE functions.
tvcli fcoe --enable 2/0
tvcli fcoe --disable 2/0
tvcli fcoe --disable 2/0
tvcli port --list
tvcli fcoe --enable 2/0
grep port-enable /etc/tva.conf
tvcli fcoe --enable 1/0
tvcli fcoe --disable 1/0
tvcli fcoe --stats 1/0
