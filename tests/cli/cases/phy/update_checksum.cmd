#tvasim --trace
# An image whose bytes do not XOR to 0 is refused on each port tried and
# never sent (no PHY_UPDATE in the trace); the PHYs keep their version.
{ printf '\007\005\000\000'; head -c 4092 /dev/zero; } > bad; tvcli phy --update -a bad
