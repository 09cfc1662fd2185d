# What the rows show: an active trunk (its row first, "--" addresses, link
# states and speeds from the trunk), a port without topology ("--"), a
# configured speed ("*"), the D-port, loopback, authentication failure, each
# SFP media (and one the adapter refuses: "us"), a mezzanine card ("mz",
# the pre-boot state and its footnote), a converged port in DCB loopback,
# and interface names shortened to their column.
tvcli port --list
