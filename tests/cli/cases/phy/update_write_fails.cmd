# A PHY write the driver fails ends the adapter at its first port.
{ printf '\007\005\000\000'; head -c 4091 /dev/zero; printf '\002'; } > img; tvcli phy --update 1 img
