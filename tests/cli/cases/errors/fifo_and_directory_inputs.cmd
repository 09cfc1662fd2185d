# Input files must be regular files: a FIFO (whose open would wait for a
# writer for good) or a directory is refused at once with the command's
# file error.
mkfifo part.fifo
mkdir part.dir
tvcli flash --update 1 -f part.fifo
tvcli flash --update 1 -f part.dir
tvcli boot --update 1 part.fifo
tvcli boot --update part.fifo -a
tvcli boot --update 1 part.dir
