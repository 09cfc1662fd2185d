tvcli fcpim --lunlist 1/0 -l
tvcli fcpim --lunlist 1/0 -x
tvcli fcpim --lunlist 1/0 -l 10:00:00
tvcli fcpim --lunlist 1/0 -l 10:00:00:16:57:0a:00:99
