# The attribute lines and their bit tests: an_status 0x29 is three "Yes";
# the second PHY reports itself bad, with only its own negotiation ability.
# The port is reached through its storage function or its Ethernet one.
tvcli phy --query 1/0
tvcli phy --query 1/1
tvcli phy --query 0000:0b:00.2
