# An FC function (HBA mode: no MAC line) and an FCoE function (CNA mode,
# with its MAC); the interrupt lines follow the settings read back.
tvcli vhba --query 1/0
tvcli vhba --query 2/1
tvcli vhba --intr 1/1 -c off
tvcli vhba --query 1/1
tvcli vhba --query 2/0/2
