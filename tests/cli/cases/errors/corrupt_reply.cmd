#tvasim --fault IOC_GET_INFO=corrupt
# An answer whose fields are out of range is the driver's fault, not the user's.
tvcli flash --query 1
