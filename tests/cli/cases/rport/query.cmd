# The remote port's attributes; the name server fills the symbolic name
# the login left empty (255 characters: the whole field).
tvcli rport --query 1/0 50:06:01:60:3b:20:00:01
tvcli rport --query 1/0 50:06:01:61:3b:20:00:01
tvcli rport --query 1/0 50:06:01:61:3b:20:00:01 | grep symbolic | wc -c
tvcli rport --query 1/0 21:00:00:24:ff:4c:10:01 -l 2f:00:00:16:57:0a:00:01
tvcli rport --query 1/0 50:06:01:60:3b:20:00:09
# a name server that claims 255 characters and sends 7: the 7 that came
tvcli rport --query 1/0 50:06:01:62:3b:20:00:01 | grep symbolic
