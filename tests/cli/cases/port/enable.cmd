#tvasim --trace
# A port that is enabled (or disabled) already is left alone: nothing but
# reads reach the driver. Disabling records the port's state in the file;
# enabling drops the line again.
tvcli port --enable 1/0
tvcli port --disable 1/1
grep port-enable /etc/tva.conf
tvcli port --disable 1/1
tvcli port --enable 1/1
grep -c port-enable /etc/tva.conf
