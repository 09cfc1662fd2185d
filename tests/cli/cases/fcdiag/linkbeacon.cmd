# The switch's link beacon: on (in any case), the port's own beacon then
# refused (74), on again (74), off, off again (75); a second port of the same
# switch (205, one beacon per switch); a switch without beacons (206); a
# switch that rejects for another reason (its LS_RJT, exit 0); a port with
# no link (34); a word other than on or off.
tvcli fcdiag --linkbeacon 1/0 ON
tvcli diag --beacon 1/0 on
tvcli fcdiag --linkbeacon 1/0 on
tvcli fcdiag --linkbeacon 1/1 on
tvcli fcdiag --linkbeacon 1/0 Off
tvcli fcdiag --linkbeacon 1/0 off
tvcli fcdiag --linkbeacon 1/1 on
tvcli diag --beacon 1/1 off
tvcli fcdiag --linkbeacon 2/0 on
tvcli fcdiag --linkbeacon 2/1 on
tvcli fcdiag --linkbeacon 3/0 on
tvcli fcdiag --linkbeacon 1/0 blink
