// The instance lock in one process, which a test can occupy.
#include <algorithm>
#include "platform/core/backend.h"
#include "platform/headless/headless_state.h"

namespace plat::headless {

namespace detail {

struct HeadlessInstance final : plat::detail::InstanceService {
    MutexHandle Create(const char* name, bool* alreadyHeld) override {
        auto& held = S().heldNames;
        *alreadyHeld = std::find(held.begin(), held.end(), name) != held.end();
        // A name already held leaves the lock this process may hold alone.
        if (!*alreadyHeld) {
            held.push_back(name);
            owned = name;
        }
        return ++next;
    }
    bool Release(MutexHandle) override {
        auto& held = S().heldNames;
        if (owned.empty()) return false;
        held.erase(std::remove(held.begin(), held.end(), owned), held.end());
        owned.clear();
        return true;
    }
    std::string owned;
    MutexHandle next = 0;
};

plat::detail::InstanceService* Instance() {
    static HeadlessInstance service;
    return &service;
}

}  // namespace detail

void OccupyInstance(const char* name, const char* className, const char* title) {
    detail::S().heldNames.push_back(name);
    detail::S().remoteClass = className;
    detail::S().remoteTitle = title;
}
int RemoteRaiseRequests() { return detail::S().remoteRaises; }

}  // namespace plat::headless
