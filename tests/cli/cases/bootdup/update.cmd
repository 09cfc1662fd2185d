#tvasim --fault FLASH_UPDATE_PART@0000:0b:00.0=status:1
# Two adapters, the second fails: one success and one failure in the log and
# in the document; SPStatus true everywhere, a reboot required.
cp "$(dirname "$(command -v tvcli)")/../tva_boot_fw" img
cp img img.ref
tvcli bootdup --update -a -s img -o out.xml
cat out.xml
xmllint --noout out.xml && echo well-formed
sed -E -e 's/[A-Z][a-z]{2} [A-Z][a-z]{2} [ 0-9][0-9] [0-9:]{8} [0-9]{4}/<date>/' -e 's/took:[0-9.]+/took:<secs>/' bootdup_log.txt
tvcli bootdup --update TVA0000001 -s img -o one.xml
grep -c 'Update success' one.xml
# An output or log naming the image, by any name: refused before anything
# is removed; the image is intact.
tvcli bootdup --update TVA0000001 -s img -o ./img
tvcli bootdup --update TVA0000001 -s img -l img
cmp img img.ref && echo image kept
# -s is needed.
tvcli bootdup --update TVA0000001 -o x.xml
# A failed update writes no document.
tvcli bootdup --update TVA0000001 -s missing.img -o fail.xml
wc -c fail.xml
grep ERROR bootdup_log.txt
