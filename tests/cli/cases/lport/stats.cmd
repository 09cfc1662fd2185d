# Logical port statistics, their reset, and the second read's status.
tvcli lport --stats 1/0
tvcli lport --statsclr 1/0
tvcli lport --stats 1/0 -l 10:00:00:16:57:0a:00:00
tvcli lport --statsclr 1/0 -l 10:00:00:16:57:0a:00:07
