# One adapter in full: model (a prototype), its PCI VPD (vendor 8), the
# functions port by port and the flash; -v adds the chip revision, any other
# word is refused.
tvcli adapter --query 1
tvcli adapter --query 1 -v
tvcli adapter --query alpha -x
