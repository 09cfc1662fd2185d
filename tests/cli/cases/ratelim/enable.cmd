# Rate limiting on and off, recorded in /etc/tva.conf; disabling it while
# off is refused.
tvcli ratelim --query 1/0
tvcli ratelim --enable 1/0
tvcli ratelim --enable 1/0
grep ratelim /etc/tva.conf
tvcli ratelim --query 1/0
tvcli ratelim --disable 1/0
tvcli ratelim --disable 1/0
grep ratelim /etc/tva.conf
