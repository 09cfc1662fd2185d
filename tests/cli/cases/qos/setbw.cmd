# Bandwidths: a priority not given is 0, a repeated option replaces its
# value. A value above 255 (the driver takes a byte per priority), a
# missing or non-numeric value and an unknown word are syntax errors that
# send nothing; the driver judges the rest.
tvcli qos --setbw 1/0 -h 60 -m 30 -h 60
tvcli qos --query 1/0
tvcli qos --setbw 1/0 -h 300 -m 30 -l 10
tvcli qos --setbw 1/0 -h 4294967356 -m 30 -l 10
tvcli qos --setbw 1/0 -h 6x -m 30 -l 10
tvcli qos --setbw 1/0 -h 60 -m 30 -x 10
tvcli qos --setbw 1/0 -h 60 -m 30 10 -l
tvcli qos --setbw 1/0 -h 10 -m 30 -l 20
tvcli qos --setbw 2/0 -h 60 -m 30 -l 10
tvcli qos --query 1/0
