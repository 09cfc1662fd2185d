# A device id outside the tables: nothing dumped, TVA_STATUS_FAILED.
tvcli debug --dump 1/0
