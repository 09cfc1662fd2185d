# Policy on and off (without regard to case), refused when already so;
# the algorithm by name. Each accepted setting lands in /etc/tva.conf.
tvcli auth --policy 1/0 maybe
tvcli auth --policy 1/0 off
tvcli auth --policy 1/0 ON
tvcli auth --policy 1/0 on
tvcli auth --algo 1/0 sha256
tvcli auth --algo 1/0 SHA1
grep auth /etc/tva.conf
tvcli auth --show 1/0
tvcli auth --policy 1/0 off
tvcli auth --algo 1/0 md5
grep auth /etc/tva.conf
