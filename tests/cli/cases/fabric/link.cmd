#tvasim --fault link_down:0000:0a:00.0@0,for=500
# A link that went down and came back: a second login.
sleep 1
tvcli fabric --stats 1/0
