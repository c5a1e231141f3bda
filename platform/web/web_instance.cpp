// The single-instance lock in a page: each tab is a program of its own, so
// a name is held by this tab alone, from its Create to its Release, and goes
// with the tab.
#include <string>
#include "platform/core/backend.h"

namespace plat::web {
namespace {

struct TabInstance final : plat::detail::InstanceService {
    MutexHandle Create(const char* name, bool* alreadyHeld) override {
        *alreadyHeld = holding && held == name;
        if (!holding) {
            held = name;
            holding = true;
        }
        return ++next;
    }
    bool Release(MutexHandle) override {
        if (!holding) return false;
        holding = false;
        held.clear();
        return true;
    }
    std::string held;
    bool holding = false;
    MutexHandle next = 0;
};

}  // namespace

plat::detail::InstanceService* Instance() {
    static TabInstance service;
    return &service;
}

}  // namespace plat::web
