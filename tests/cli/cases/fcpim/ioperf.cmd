#fastclock
# Per-read counters: 100 I/Os and 3,500,000 bytes a read show as 100 IOPs
# and 3.3 MB/s; 1,500 bytes as 1.4 KB/s, 500 as 500.0 B/s, none as 0.0 and
# five blanks. The module (no option), the logical ports (-l), one logical
# port, the remote ports through every logical port (-r), one remote port.
tvcli fcpim --ioperf 1/0 -c 2
tvcli fcpim --ioperf 1/0 -c 2 -i 2
tvcli fcpim --ioperf 1/0 -l -c 1
tvcli fcpim --ioperf 1/0 -l 10:00:00:16:57:0a:00:00 -c 1
tvcli fcpim --ioperf 1/0 -r -c 1
tvcli fcpim --ioperf 1/0 -r 50:06:01:60:3b:20:00:01 -c 1
tvcli fcpim --ioperf 1/0 -l 10:00:00:16:57:0a:00:00 -r 50:06:01:60:3b:20:00:01 -c 1
# a range: a row per function; the second function's counters fall every
# third read (4 is added before the unsigned subtraction)
tvcli fcpim --ioperf 1/0-2/0 -c 4
tvcli fcpim --ioperf 1/0-1/1 -l -c 1
# a port with no remote port
tvcli fcpim --ioperf 2/0 -r -c 1
# 300 logical ports: the first 256 are read (the room of the request)
tvcli fcpim --ioperf 2/1 -r -c 1 | grep -c "Could not get rport details"
