// The named single-instance lock over the backend.
#include "platform/instance.h"
#include "platform/core/backend.h"
#include "platform/types.h"

namespace plat {
namespace {
std::uint32_t g_lastError = ERROR_SUCCESS;
}

// A name already held is reported only through LastError, which each call sets again, so it must
// be read before the next CreateMutex.
MutexHandle CreateMutex(const char* name) {
    bool held = false;
    MutexHandle h = detail::Current().instance->Create(name ? name : "", &held);
    g_lastError = held ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS;
    return h;
}

// A null handle returns false without reaching the backend.
bool ReleaseMutex(MutexHandle mutex) { return mutex && detail::Current().instance->Release(mutex); }
std::uint32_t LastError() { return g_lastError; }

}  // namespace plat
