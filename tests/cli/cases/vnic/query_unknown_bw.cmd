#tvasim --fault PCIFN_CFG_GET=status:1
tvcli vnic --query 2/0
