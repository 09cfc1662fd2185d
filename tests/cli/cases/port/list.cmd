# The built-in host: an FC HBA (a port row and its function) and a converged
# adapter (a DCB row, then its FCoE and Ethernet functions).
tvcli port --list
tvcli port --list -verbose
tvcli port --list -terse
tvcli port --list foo
