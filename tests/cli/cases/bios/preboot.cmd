# The pre-boot configuration the adapter was given, with its boot LUNs.
tvcli bios --query 1/0
tvcli bios --query 1/1
