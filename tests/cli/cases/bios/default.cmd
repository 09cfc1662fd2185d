#tvasim --trace
# A record never written is replaced by the default one (boot enabled, auto
# speed) on the first read; the next read writes nothing. No pre-boot
# configuration: BIOS disabled.
tvcli bios --query 1/0
tvcli bios --query 1/0
