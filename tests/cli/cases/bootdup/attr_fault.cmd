#tvasim --fault IOC_GET_ATTR@0000:0b:00.0=status:1,after=2
# The second adapter's attributes cannot be read (the scan's reads go
# through): its status, and a whole document: the error document.
tvcli bootdup --query -a -o out.xml
cat out.xml
xmllint --noout out.xml && echo well-formed
grep ERROR bootdup_log.txt
