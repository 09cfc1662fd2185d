#tvasim --trace
tvcli debug --membase 1/0
# The offset is hexadecimal: 1000 alone reads one word at 0x1000; 9 words
# print two lines, the second at the offset plus 32.
tvcli debug --memread 1/0
tvcli debug --memread 1/0 1000
tvcli debug --memread 1/0 1000 9
# Word counts from 1 to 16384 only, numbers only: refused before any request.
tvcli debug --memread 1/0 1000 -1
tvcli debug --memread 1/0 1000 99999999999
tvcli debug --memread 1/0 1000 16385
tvcli debug --memread 1/0 xyz
# Past the adapter's memory: the driver refuses (2).
tvcli debug --memread 1/0 3ffffc 2
