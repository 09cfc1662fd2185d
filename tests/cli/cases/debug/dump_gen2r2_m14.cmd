# Second generation, second revision (0x22) on an M14: page register
# 0x30118, the table in CNA mode, RDS and TDS of 200 FIDs and the PCIE
# registers on port 0, the third-generation serdes registers (CNA mode: base
# 0x1000 through 0x220d0; HBA mode: base 0x9000 through 0x1e038), the DFE
# taps, and the ASIC block version on port 0.
tvcli debug --dump 1/0
tvcli debug --dump 1/1
