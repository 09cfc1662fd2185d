# No adapter bound to the drivers: status 27 and not even the header.
tvcli port --list
tvcli port --list -terse
