# The image must be a regular file: a FIFO (whose open would wait for a
# writer for good) or a directory fails at its open on each port tried, and
# nothing is sent.
mkfifo img.fifo
mkdir img.dir
tvcli phy --update -a img.fifo
tvcli phy --update 2 img.dir
