# Bandwidth forms: 5 (500 Mbps), 20 (2 Gbps), 25 (2.5 Gbps); a failed read
# of the configuration shows "--".
tvcli vnic --query 1/0
tvcli vnic --query 1/1/3
tvcli vnic --query 1/0/0
