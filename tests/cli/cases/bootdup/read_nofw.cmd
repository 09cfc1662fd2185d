# No firmware partition: a failure, no file.
tvcli bootdup --read 1 -f fw.bin
ls fw.bin
grep -i firmware bootdup_log.txt
