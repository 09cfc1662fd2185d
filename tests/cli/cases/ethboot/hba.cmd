#tvasim --trace
# A port running as an HBA has no network boot: refused before any boot
# request.
tvcli ethboot --query 1/0
tvcli ethboot --enable 1/0
