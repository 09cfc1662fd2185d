# Every module's level, then one module's; level words in any case.
tvcli log --level 1/0
tvcli log --level 1/0 -m fw
tvcli log --level 1/0 ERROR -m hal
tvcli log --level 1/0 -m HAL
tvcli log --level 1/0
# The level of all modules is kept in the configuration file; one module's
# is not.
tvcli log --level 1/0 warning -m fcs
grep log-level /etc/tva.conf
tvcli log --level 1/0 Critical
grep log-level /etc/tva.conf
tvcli log --level 1/0 -m all
# Two level words: 4006; -m without its module, an unknown module or word: 4007.
tvcli log --level 1/0 error warning
tvcli log --level 1/0 -m
tvcli log --level 1/0 -m disk
tvcli log --level 1/0 loud
# Ethernet functions have one level (module 0) and no -m.
tvcli log --level 1/0/2
tvcli log --level 1/0/2 info
tvcli log --level 1/0/2
tvcli log --level 1/0/2 -m fw
tvcli log --level 1/0/2 info -m fw
# The configuration file cannot be written: the driver took the level, the
# command fails with the write's status (the limit only inside the
# parentheses, the output through a pipe).
(trap '' XFSZ; ulimit -f 0; tvcli log --level 1/0 info 2>&1; echo "exit $?") | cat
tvcli log --level 1/0 -m fw
