// Reading standard input and dump files as the bytes come.
#pragma once

#include <sys/types.h>

#include <cstddef>

#include "cli/output.h"

namespace cli {

// One read of at most `size` bytes: what is there now, waiting only when nothing is. Before it
// waits, what the output holds is written, so that whoever reads the output sees every line
// whose input has come (a terminal, `tail -f log | tamsel`). 0 at the end, -1 on an error
// (errno says which).
ssize_t ReadSome(int fd, char *data, size_t size, Output &out);

}  // namespace cli
