# The address is hexadecimal, the word count decimal; --force before or
# after the count reads the same words; a fourth word other than --force is
# refused (4006).
tvcli debug --regwrite 1/0 100 cafe0001
tvcli debug --regread 1/0 100
tvcli debug --regread 1/0 100 --force 8
tvcli debug --regread 1/0 100 8 --force
tvcli debug --regread 1/0 100 8 --forced
tvcli debug --regread 1/0 100 9
# Counts from 1 to 16384 only, numbers only.
tvcli debug --regread 1/0 100 -1
tvcli debug --regread 1/0 100 99999999999
tvcli debug --regwrite 1/0 100 1 --forced
tvcli debug --regwrite 1/0 100 1ffffffff
tvcli debug --regwrite 1/0 104 2 --force
tvcli debug --regread 1/0 100 2
# An address the driver refuses (not word aligned): its status, nothing printed.
tvcli debug --regread 1/0 102
