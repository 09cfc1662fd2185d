# D-port mode on a disabled FC port: enable, enable again (235), disable,
# disable again (236); a port still enabled (47); a module that cannot run
# it (enabled all the same, 243); an FCoE port.
tvcli diag --dportenable 1/0
tvcli diag --dportenable 1/0
tvcli diag --dportdisable 1/0
tvcli diag --dportdisable 1/0
tvcli diag --dportenable 1/1
tvcli diag --dportenable 2/0
tvcli diag --dportdisable 2/0
tvcli diag --dportenable 3/0
