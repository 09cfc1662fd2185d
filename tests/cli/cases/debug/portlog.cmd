# Text and integer records (integers most significant byte first, at most 8
# of them), module and event ids past the names print "Invalid", an unknown
# record type, a text of 32 characters without a terminator, and times that
# cannot be converted print blank.
TZ=UTC tvcli debug --portlog 10:00:00:16:57:0a:00:00
# Head 10 and tail 5: 256 records reported, records 10..255 then 0..4.
TZ=UTC tvcli debug --portlog 10:00:00:16:57:0b:00:00 | head -8
TZ=UTC tvcli debug --portlog 10:00:00:16:57:0b:00:00 | sed -n '249,256p'
TZ=UTC tvcli debug --portlog 10:00:00:16:57:0b:00:00 | wc -l
# A disabled log; a wrong signature, printed as it is, on an empty log.
tvcli debug --portlog 10:00:00:16:57:0c:00:00
tvcli debug --portlog 10:00:00:16:57:0c:00:01
# A tail or head past the 256 records: no record printed, TVA_STATUS_FAILED.
timeout 20 tvcli debug --portlog 10:00:00:16:57:0d:00:00
timeout 20 tvcli debug --portlog 10:00:00:16:57:0d:00:01
