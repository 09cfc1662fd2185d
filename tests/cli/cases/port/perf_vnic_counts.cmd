#fastclock
# The driver counts 300 transmit and 17 receive functions: the record holds
# 8 and 16, and only those are summed (the build with AddressSanitizer
# catches a read past them).
tvcli port --perf 2/0 -c 2
