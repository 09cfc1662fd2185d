# OEM VPD: the IBM, QV and DELL layouts (whose fields fill their width with no
# terminator), PCI VPD of vendors 16 ("EDC"), 32 ("Product ID", an OEM header)
# and 248 (a wrong checksum), and vendor 9, whose PCI VPD is not shown.
tvcli adapter --query 1
tvcli adapter --query 2
tvcli adapter --query 3
tvcli adapter --query 4
tvcli adapter --query 5
tvcli adapter --query 6
tvcli adapter --query 7
