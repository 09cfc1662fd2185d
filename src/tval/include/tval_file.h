/* Input files the library reads (boot image files, partition images, ...). */
#ifndef TVAL_FILE_H
#define TVAL_FILE_H

#include <cstdio>

/* Opens path for reading when it is a regular file. The open does not block
 * (a FIFO would otherwise wait for a writer for good); anything but a
 * regular file gives null with errno EINVAL, other failures null with the
 * open's errno. The descriptor is closed on exec. */
int tval_open_input(const char *path);
FILE *tval_fopen_input(const char *path);

/* Reads up to len bytes, across short reads and interruptions; the count
 * read, less than len at the end of the file or on an error. */
size_t tval_read_full(int fd, void *buf, size_t len);

#endif
