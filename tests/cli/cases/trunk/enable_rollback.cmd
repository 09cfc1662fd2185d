#tvasim --fault PORT_ENABLE_TRUNK@0000:0a:00.1=status:1 --trace
# Port 1 refuses to trunk: port 0, trunked a moment ago, is untrunked again.
tvcli trunk --enable 1
tvcli trunk --query 1
