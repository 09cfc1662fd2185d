#tvasim --fault 0xc050ba01=errno:EIO
# The INQUIRY fails: the whole display, then its status.
tvcli rport --query 1/0 50:06:01:60:3b:20:00:01
