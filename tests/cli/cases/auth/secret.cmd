# A secret of 8 to 40 characters, letters and digits after the first: the
# record carries it enciphered and /etc/tva.conf keeps the enciphered
# numbers; the driver deciphers it and answers the switch with it.
tvcli auth --secret 1/0 abc
tvcli auth --secret 1/0 abcdefghijklmnopqrstuvwxyz0123456789ABCDE
tvcli auth --secret 1/0 'a#bcdefgh'
tvcli auth --secret 1/0 '#abcdefg1'
grep auth /etc/tva.conf
tvcli auth --policy 1/0 on
tvcli auth --show 1/0
