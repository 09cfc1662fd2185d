#fastclock
# Per-read counters: 3,500,000 bytes a second show as 3.3M, 1,500 as 1.4K,
# 500 as 500.0B, nothing as 0.0 with a blank unit. A port that reports no
# speed shows its 2 MB/s as 0 (under 1 MB/s survives). Counters that fall
# after a reset (every third read here) show 0.
tvcli port --perf 1/0 -c 3
tvcli port --perf 1/0-1/1 -c 2 -i 2
tvcli port --perf 2/0 -c 2
tvcli port --perf 2/1 -c 5
# the last port before the first: the first alone
tvcli port --perf 1/1-1/0 -c 1
tvcli port --perf all -c 1
