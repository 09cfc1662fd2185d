# The port beacon: on, on again (72), off, off again (73), a duration, a word
# other than on or off acting as off; a duration on "off" (4006), a bad or
# wrapping duration. LED tests: on, off, blink with color and frequency in
# either order; bit maps outside 1..7, missing or extra words, a frequency
# past 16 bits.
tvcli diag --beacon 1/0 on
tvcli diag --beacon 1/0 on
tvcli diag --beacon 1/0 off
tvcli diag --beacon 1/0 off
tvcli diag --beacon 1/0 on 30
tvcli diag --beacon 1/0 blink
tvcli diag --beacon 1/0 off 5
tvcli diag --beacon 1/0 on x
tvcli diag --beacon 1/0 on 4294967296
tvcli diag --ledtest 1/0 1 on green
tvcli diag --ledtest 1/0 7 off
tvcli diag --ledtest 1/0 3 blink 5 amber
tvcli diag --ledtest 1/0 3 blink amber 5
tvcli diag --ledtest 1/0 8 on green
tvcli diag --ledtest 1/0 0 off
tvcli diag --ledtest 1/0 1 on
tvcli diag --ledtest 1/0 1 on red
tvcli diag --ledtest 1/0 1 off green
tvcli diag --ledtest 1/0 1 blink amber
tvcli diag --ledtest 1/0 1 blink 5 7
tvcli diag --ledtest 1/0 2 blink 65536 amber
tvcli diag --ledtest 1/0 2 flash green
