#tvasim --trace
# Option errors send nothing beyond the scan; a count of 0 prints nothing.
tvcli port --perf all -c 0
tvcli port --perf 1/0 -i 0
tvcli port --perf 1/0 -c 3 -c 4
tvcli port --perf 1/0 -c
tvcli port --perf 1/0 -c 2147483648
tvcli port --perf 1/0 -i 99999999999999999999
tvcli port --perf 1/0 -c -1
tvcli port --perf 1/0 -x 3
tvcli port --perf 9/0 -c 1
