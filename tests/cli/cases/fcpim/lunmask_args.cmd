#tvasim --trace
# Option errors send nothing.
tvcli fcpim --lunmaskquery 1/0 -r
tvcli fcpim --lunmaskquery 1/0 -x 50:06:01:60:3b:20:00:01
tvcli fcpim --lunmaskquery 1/0 -l 50:06:01:60:3b:20:00
tvcli fcpim --lunmaskadd 1/0 50:06:01:60:3b:20 0001-0000-0000-0000
tvcli fcpim --lunmaskadd 1/0 50:06:01:60:3b:20:00:01 0001-xyz
tvcli fcpim --lunmaskadd 1/0 50:06:01:60:3b:20:00:01 0001-0000-0000-0000 -l
tvcli fcpim --lunmaskadd 1/0 50:06:01:60:3b:20:00:01 0001-0000-0000-0000 -x 10:00:00:16:57:0a:00:00
tvcli fcpim --lunmaskdelete 1/0 50:06:01:60:3b:20:00:01 0001-0000-0000-0000 -l 10:00:00
