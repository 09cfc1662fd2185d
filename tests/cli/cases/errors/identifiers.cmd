# Identifier errors: their messages and exit statuses; numbers never wrap.
tvcli flash --query 2
tvcli flash --query 99999999999999999999
tvcli boot --update 4294967297 image
