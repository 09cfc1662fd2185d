# Second generation, converged (0x14): the table in CNA mode, serdes through
# 0x220d0 / 0x224d0, the multicast and unicast CAMs through the page
# register of the PCI function (0x14008 for function 0, 0x14408 for 3).
tvcli debug --dump 1/0
tvcli debug --dump 0000:0a:00.3
