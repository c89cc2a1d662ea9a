/*
 * Reads without stalling the output: it flushes before a read that would block.
 */
#include "cli/reading.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace cli {

ssize_t ReadSome(int fd, char *data, size_t size, Output &out) {
    pollfd ready{fd, POLLIN, 0};
    if (poll(&ready, 1, 0) == 0) out.Flush();  // the read would wait
    for (;;) {
        const ssize_t got = read(fd, data, size);
        // Only EINTR is retried; end of input and other errors return at once.
        if (got >= 0 || errno != EINTR) return got;
    }
}

}  // namespace cli
