# The second PHY keeps something else than it is sent: the read-back finds
# it, the first port is still updated, and the command fails.
{ printf '\007\005\000\000'; head -c 4091 /dev/zero; printf '\002'; } > img; tvcli phy --update 1 img
