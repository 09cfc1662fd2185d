# Fabric assigned address, credit recovery (FC functions only), the event
# counts (the driver keeps no records this utility can fetch) and the
# lists that scripts read.
tvcli port --faa 1/0 --query
tvcli port --faa 1/1 --query
tvcli port --faa 1/1 query
tvcli port --faa 2/0 --query
tvcli port --fccr_query 1/0
tvcli port --fccr_enable 1/0
tvcli port --fccr_enable 1/0
tvcli port --fccr_query 1/0
tvcli port --disable 1/0 && tvcli port --enable 1/0
tvcli port --fccr_query 1/0
tvcli port --fccr_disable 1/0
tvcli port --fccr_disable 1/0
tvcli port --fccr_query 1/0
tvcli port --fccr_enable 2/0
tvcli port --events 1
tvcli port --pcifn_list 2 0
tvcli port --pcifn_fclist 2 0
tvcli port --pcifn_ethlist 2 0
tvcli port --pcifn_ethlist 2 1
tvcli port --pcifn_list 2 5
tvcli port --pcifn_list 2 x
tvcli port --bfs_list 1
tvcli port --bfs_list 2
