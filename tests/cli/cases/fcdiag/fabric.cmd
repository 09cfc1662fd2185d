# ELS ECHO: a target on the same switch (the function's own port WWN as the
# sender, or the same named by -l); a port that rejects ECHO (its LS_RJT,
# exit 0); one that never answers (time-out, exit 0); a remote port offline
# (35) and one this port does not know; a local port with no link (34).
tvcli fcdiag --fcecho 1/0 50:00:00:00:01:00:00:05
tvcli fcdiag --fcecho 1/0/0 50:00:00:00:03:00:00:02 -l 10:00:00:16:57:0a:00:00
tvcli fcdiag --fcecho 1/0 21:00:00:24:ff:01:00:06
tvcli fcdiag --fcecho 1/0 21:00:00:24:ff:01:00:07
tvcli fcdiag --fcecho 1/0 21:00:00:24:ff:01:00:08
tvcli fcdiag --fcecho 1/0 50:00:00:00:09:09:09:09
tvcli fcdiag --fcecho 3/1 50:00:00:00:01:00:00:05
# The fabric's ping: success across an ISL; the switch's ECHO to a port
# that does not answer it timed out (0x09/0xF5); a port the fabric does not
# know (the reject's reason and explanation); a token that comes back
# changed; a switch that rejects it (its reason and explanation); a local
# port with no link.
tvcli fcdiag --fcping 1/0 50:00:00:00:03:00:00:02
tvcli fcdiag --fcping 1/0 21:00:00:24:ff:01:00:06
tvcli fcdiag --fcping 1/0 21:00:00:24:ff:01:00:07
tvcli fcdiag --fcping 1/0 50:00:00:00:09:09:09:09
tvcli fcdiag --fcping 1/1 50:00:00:00:05:00:00:02
tvcli fcdiag --fcping 3/0 50:00:00:00:08:00:00:02
tvcli fcdiag --fcping 3/1 50:00:00:00:01:00:00:05
# Words after the remote port: -l pairs (a bad WWN 4008), anything else or
# -l without a value 4007; a malformed remote port WWN 4008.
tvcli fcdiag --fcping 1/0 50:00:00:00:03:00:00:02 -l 10:00:00:16:57:0a:00:00
tvcli fcdiag --fcping 1/0 50:00:00:00:03:00:00:02 -l 10:00:00:16:57:0a:00
tvcli fcdiag --fcping 1/0 50:00:00:00:03:00:00:02 -x 10:00:00:16:57:0a:00:00
tvcli fcdiag --fcping 1/0 50:00:00:00:03:00:00:02 -l
tvcli fcdiag --fcecho 1/0 50:00:00:00:03:00:00:0g
# Trace route: a target on the same switch (there and back: 2 entries);
# across an ISL (4); a switch that claims 0 entries; one that claims 200 in
# a 1024-byte answer (no more rows than the answer holds: 27); a port the
# fabric does not know (the trace's reason); a token that comes back
# changed; a switch that rejects it; a local port with no link.
tvcli fcdiag --fctraceroute 1/0 50:00:00:00:01:00:00:05
tvcli fcdiag --fctraceroute 1/0 50:00:00:00:03:00:00:02 -l 10:00:00:16:57:0a:00:00
tvcli fcdiag --fctraceroute 2/1 50:00:00:00:07:00:00:02
tvcli fcdiag --fctraceroute 2/0 50:00:00:00:03:00:00:02
tvcli fcdiag --fctraceroute 1/0 50:00:00:00:09:09:09:09
tvcli fcdiag --fctraceroute 1/1 50:00:00:00:05:00:00:02
tvcli fcdiag --fctraceroute 3/0 50:00:00:00:08:00:00:02
tvcli fcdiag --fctraceroute 3/1 50:00:00:00:01:00:00:05
