# The driver reports more functions, queues and addresses than its arrays
# hold: only the arrays are shown.
tvcli vnic --query 1/0 | grep -c '^Tx function'
tvcli vnic --query 1/0 | grep -c '^	Tx queue'
tvcli vnic --query 1/0 | grep -c '^Rx function'
tvcli vnic --query 1/0 | grep -c '^	Rx path'
tvcli vnic --query 1/0 | grep -c '^		Rx queue'
tvcli vnic --query 1/0 | grep -c '^		00:16:57'
tvcli vnic --query 1/0 | grep -E '^(Total|	Total|	Num)' | sort | uniq -c
tvcli vnic --stats 1/0 | grep -c '^Tx Function'
tvcli vnic --stats 1/0 | grep -c '^	Tx Queue'
tvcli vnic --stats 1/0 | grep -c '^Rx Function'
tvcli vnic --stats 1/0 | grep -c '^	Rx Path'
tvcli vnic --stats 1/0 | grep -c '^		Rx Queue'
