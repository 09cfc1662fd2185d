#tvasim --fault PORT_GET_STATS@0000:0a:00.0=status:1,after=2,times=2
#fastclock
# The port's statistics cannot be read at the second and third samples: one
# message, then "*" while halted; the first good sample after that counts
# from itself (0), then the rate comes back.
tvcli port --perf 1/0-1/1 -c 5
