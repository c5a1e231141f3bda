// Reads through the descriptor calls, which allocate nothing (stdio's
// streams take a buffer from the heap on every open).
#include "platform/files.h"
#include <fcntl.h>
#include <unistd.h>

namespace plat {

long ReadFileAt(const char* nativePath, std::uint64_t offset, void* out, std::size_t bytes) {
    int fd = ::open(nativePath, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    std::size_t done = 0;
    while (done < bytes) {
        ssize_t n = ::pread(fd, static_cast<char*>(out) + done, bytes - done, static_cast<off_t>(offset + done));
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    return static_cast<long>(done);
}

}  // namespace plat
