# The personality mode: the mode word in any case, checked against the
# capabilities in the adapter's manufacturing block (HBA and CNA here, no
# NIC); only device 0x22 has modes.
tvcli adapter --mode 1 cna
tvcli adapter --mode 1 CNA -x
tvcli adapter --mode 1 ETH
tvcli adapter --mode 1 nic
tvcli adapter --mode 2 hba
