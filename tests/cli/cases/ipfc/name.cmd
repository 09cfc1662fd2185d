# A network interface name that fills its 64 bytes, with no zero after it,
# is shown whole and no further.
tvcli ipfc --query 1/0
tvcli ipfc --query 1/1
