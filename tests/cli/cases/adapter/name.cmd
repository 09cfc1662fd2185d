# Query and set an adapter's name: the driver has it at once, /etc/tva.conf
# keeps it by serial number; a name must be a letter, then letters, digits,
# "-" and "_", at most 15 characters.
tvcli adapter --name 1
tvcli adapter --name 1 west-1
tvcli adapter --name west-1
tvcli adapter --name 2 Beta_02
tvcli adapter --list
cat /etc/tva.conf
tvcli adapter --name 2 1abc
tvcli adapter --name 2 a234567890123456
tvcli adapter --name 2 a23456789012345
