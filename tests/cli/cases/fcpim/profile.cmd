# The profile's buckets converted with mul 3, div 2: an unset minimum is
# 0, the product wraps at 64 bits, the average is per completion; an index
# above 14 shows 14 buckets.
tvcli fcpim --profile_on 1/0
tvcli fcpim --query 1/0 50:06:01:60:3b:20:00:01
# a clock_res_div of 0 ends the query after the attribute lines
tvcli fcpim --profile_on 1/1
tvcli fcpim --query 1/1 50:06:01:68:3b:20:00:01
