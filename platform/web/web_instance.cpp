// The single-instance lock in a page: each tab is a program of its own.
#include "platform/core/backend.h"

namespace plat::web {
namespace {

struct TabInstance final : plat::detail::InstanceService {
    MutexHandle Create(const char*, bool* alreadyHeld) override {
        *alreadyHeld = false;
        return ++next;
    }
    bool Release(MutexHandle) override { return true; }
    MutexHandle next = 0;
};

}  // namespace

plat::detail::InstanceService* Instance() {
    static TabInstance service;
    return &service;
}

}  // namespace plat::web
