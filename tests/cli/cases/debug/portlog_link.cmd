#tvasim --fault link_down:0000:0a:00.0@0,for=100
# Without a recorded log the driver's start is in it; link changes follow
# (times are today's and left out here).
sleep 1
tvcli debug --portlog 1/0 | sed -E "s,^../../.. ..:..:..,mm/dd/yy hh:mm:ss,"
