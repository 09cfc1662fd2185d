# The switch (on unless /etc/tva.conf says otherwise), recorded once the
# driver took it and shown by the query; an Ethernet function is no FC
# path.
tvcli ipfc --query 1/0
tvcli ipfc --disable 1/0
grep ipfc /etc/tva.conf
tvcli ipfc --query 1/0
tvcli ipfc --disable 2/1
grep ipfc /etc/tva.conf
tvcli ipfc --enable 1/0
grep ipfc /etc/tva.conf
tvcli ipfc --query 1/0
tvcli ipfc --query 2/0/2
