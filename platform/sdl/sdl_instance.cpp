// The single-instance lock as a bound abstract socket name.
#include <unistd.h>
#include "platform/core/backend.h"
#include "platform/sdl/sdl_handover.h"

namespace plat::sdl {

// Create holds a name by keeping its bound socket open in lockFd, and Release gives it up by
// closing that socket.
struct SocketInstance final : plat::detail::InstanceService {
    MutexHandle Create(const char* name, bool* alreadyHeld) override {
        bool taken = false;
        int fd = BindName(ScopedName("lock", name), &taken);
        *alreadyHeld = taken;
        if (fd >= 0) {
            if (lockFd >= 0) ::close(lockFd);
            lockFd = fd;
        }
        // A handle comes back even when nothing was bound; a taken name shows only in alreadyHeld.
        return ++next;
    }
    bool Release(MutexHandle) override {
        if (lockFd < 0) return false;
        ::close(lockFd);
        lockFd = -1;
        return true;
    }
    int lockFd = -1;
    MutexHandle next = 0;
};

plat::detail::InstanceService* Instance() {
    static SocketInstance service;
    return &service;
}

}  // namespace plat::sdl
