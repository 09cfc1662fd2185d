# The adapter table: hardware path, type from the capabilities, model, serial
# number (an unprogrammed one, 0xff bytes, shows empty) and name ("--" when
# there is none).
tvcli adapter --list
tvcli adapter --count
tvcli adapter --name 3 ""
tvcli adapter --list
