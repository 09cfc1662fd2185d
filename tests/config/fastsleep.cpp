// Preloaded into a command: sleep() returns at once, and each call appends
// one byte to the file named by TVA_SLEEP_LOG, so a test can count a
// minute-long lock wait without waiting for it.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

extern "C" unsigned int sleep(unsigned int)
{
    if (const char *log = getenv("TVA_SLEEP_LOG")) {
        int fd = open(log, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (fd >= 0) {
            (void)!write(fd, ".", 1);
            close(fd);
        }
    }
    return 0;
}
