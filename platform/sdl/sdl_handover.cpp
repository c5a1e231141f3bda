// The single-instance lock and the bring-to-front hand-over over abstract sockets.
#include "platform/sdl/sdl_handover.h"
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include "platform/codec.h"

namespace plat::sdl {
namespace {

// Gives processes of one user and display a shared name to meet at, as a Unix stream socket.
// ScopedName builds the text, and BindName and ConnectName both pass it through Address, so equal
// names reach the same endpoint. AcceptSameUser then takes connections from the descriptor
// BindName returned. Descriptors go to the caller, who must close them.
sockaddr_un Address(const std::string& name, socklen_t* len) {
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    // Leading NUL: the abstract namespace.
    std::size_t n = std::min(name.size(), sizeof a.sun_path - 1);
    // The name has no terminator: its length alone ends it, and further zero bytes would make it a
    // different name.
    std::memcpy(a.sun_path + 1, name.data(), n);
    *len = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + n);
    return a;
}

}  // namespace

std::string ScopedName(const char* kind, const char* nameCp932) {
    char utf8[512];
    Cp932ToUtf8(nameCp932, utf8, sizeof utf8);
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) display = std::getenv("WAYLAND_DISPLAY");
    std::string full = std::string("rapitum.") + kind + "." + std::to_string(::getuid()) + "." +
                       (display ? display : "") + "." + utf8;
    if (full.size() > 100) {  // keep the name unique but within the address size
        // The hash covers the whole name before the cut. The result has at most 80 + 1 + 20 = 101
        // bytes, which fits the 107 left after the leading NUL.
        std::uint64_t h = 1469598103934665603ull;
        for (unsigned char c : full) h = (h ^ c) * 1099511628211ull;
        full = full.substr(0, 80) + "#" + std::to_string(h);
    }
    return full;
}

int BindName(const std::string& name, bool* taken) {
    *taken = false;
    // Non-blocking, so that AcceptSameUser returns -1 at once when nobody is waiting.
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    socklen_t len;
    sockaddr_un a = Address(name, &len);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), len) != 0) {
        *taken = errno == EADDRINUSE;
        ::close(fd);
        return -1;
    }
    ::listen(fd, 4);
    return fd;
}

int ConnectName(const std::string& name) {
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    socklen_t len;
    sockaddr_un a = Address(name, &len);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&a), len) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

int AcceptSameUser(int listenFd) {
    if (listenFd < 0) return -1;
    int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) return -1;
    ucred cred{};
    socklen_t len = sizeof cred;
    // Only this user's own processes may hand a window request over.
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0 || cred.uid != ::getuid()) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace plat::sdl
