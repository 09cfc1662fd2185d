#tvasim --fault PORT_DISABLE_TRUNK@0000:0a:00.0=status:1 --trace
# Untrunking goes from the last port down; port 0 refuses, so port 1 is
# trunked again and the trunk stays whole.
tvcli trunk --disable 1
tvcli trunk --query 1
