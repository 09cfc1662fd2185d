#tvasim --trace
# A mezzanine card has no LEDs, beacon or SFP of its own: the commands say so,
# exit 0, and send nothing but the attribute request.
tvcli diag --beacon 1/0 on
tvcli diag --ledtest 1/0 1 on green
tvcli diag --sfpshow 1/0
tvcli fcdiag --linkbeacon 1/0 on
