// Whole writes and bounded reads on an open descriptor, past short counts and
// signals: what every file, pipe and terminal write of the programs needs.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace posix {

// Writes every byte to fd, however many write calls it takes. Returns 0, or
// the errno of the write that failed (EIO for one that wrote nothing without
// saying why); the bytes before it were written.
int writeAll(int fd, std::string_view bytes);

// Appends the next bytes of fd to out until its end or until limit bytes were
// read, whichever comes first. Returns 0, or the errno of the read that failed
// (the bytes read before it are in out).
int readAtMost(int fd, size_t limit, std::string& out);

}  // namespace posix
