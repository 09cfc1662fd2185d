tvcli fcpim --ioperf 1/0 -c 0
tvcli fcpim --ioperf 1/0 -i 0
tvcli fcpim --ioperf 1/0 -c
tvcli fcpim --ioperf 1/0 -c 2147483648
tvcli fcpim --ioperf 1/0 -i x
tvcli fcpim --ioperf 1/0 -x
tvcli fcpim --ioperf 1/0 -l 10:00:00
tvcli fcpim --ioperf 1/0-1/1 -l 10:00:00:16:57:0a:00:00
tvcli fcpim --ioperf 1/0-1/1 -r 50:06:01:60:3b:20:00:01
tvcli fcpim --ioperf 1/1-1/0 -c 0
