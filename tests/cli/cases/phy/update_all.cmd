# Every port of every adapter of the built-in host: the FC HBA has no PHY
# (it is skipped at its first port), both ports of the converged adapter
# are updated.
{ printf '\007\005\000\000'; head -c 4091 /dev/zero; printf '\002'; } > img; tvcli phy --update -a img
