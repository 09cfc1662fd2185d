# 0x22 on another card type: no serdes registers.
tvcli debug --dump 1/0
