# The inventory goes to standard output without -o; the log is
# bootdup_log.txt in the current directory, an older one replaced. Attribute
# values are escaped.
echo old log > bootdup_log.txt
tvcli bootdup --query -a
sed -E -e 's/[A-Z][a-z]{2} [A-Z][a-z]{2} [ 0-9][0-9] [0-9:]{8} [0-9]{4}/<date>/' -e 's/took:[0-9.]+/took:<secs>/' bootdup_log.txt
tvcli bootdup --query 1 -o inv.xml -l inv.txt
xmllint --noout inv.xml && echo well-formed
tvcli bootdup --swquery 1 -o sw.xml
cat sw.xml
xmllint --noout sw.xml && echo well-formed
# Option errors change nothing: an older output stays.
echo old output > out.xml
tvcli bootdup --query 1 -o out.xml -x y
tvcli bootdup --query 1 -o out.xml -l
tvcli bootdup --query 1 -o out.xml -l out.xml
cat out.xml
# An unknown adapter: the error document, and 4012.
tvcli bootdup --query 7 -o out.xml
cat out.xml
# An output that cannot be created: logged, the document on standard output.
tvcli bootdup --swquery 1 -o /nonexistent/sw.xml
grep Output bootdup_log.txt
