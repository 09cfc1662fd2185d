#fastclock
# A converged port: one label over two columns, its FCoE side and its
# Ethernet side.
tvcli port --perf 2/0 -c 2
tvcli port --perf 1/1-2/0 -c 1
