# Trunking a two-port and a four-port adapter: the trunk's query, its row
# in the port list, and untrunking. The trunk has link records for ports
# 0 and 1 only; the other ports of the four show none.
tvcli trunk --query 1
tvcli trunk --disable 1
tvcli trunk --enable 1
tvcli trunk --query 1
tvcli port --disable 1/1
tvcli trunk --query 1
tvcli trunk --enable 2
tvcli trunk --query 2
tvcli port --list
tvcli port --list -terse
tvcli trunk --disable 1
tvcli trunk --disable 2
tvcli trunk --query 2
