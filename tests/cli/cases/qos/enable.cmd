# Enabling records the switch in /etc/tva.conf and says when it applies; a
# port with QoS on already is refused. Disabling records it off.
tvcli qos --enable 1/0
grep qos /etc/tva.conf
tvcli qos --enable 1/0
tvcli qos --query 1/0
tvcli qos --disable 1/0
grep qos /etc/tva.conf
tvcli qos --query 1/0
