// The single-instance lock: a named mutex of the session, which the system
// drops with its process.
#include <cwchar>
#include "platform/core/backend.h"
#include "platform/win32/win32_system.h"

namespace plat::win32 {
namespace {

struct Win32Instance final : plat::detail::InstanceService {
    HANDLE held = nullptr;

    MutexHandle Create(const char* nameCp932, bool* alreadyHeld) override {
        wchar_t name[MAX_PATH] = L"Local\\";
        const std::size_t prefix = std::wcslen(name);
        for (wchar_t* p = name + prefix; *p; ++p) *p = 0;
        WidenCp932(nameCp932 ? nameCp932 : "", name + prefix, MAX_PATH - prefix);
        // A backslash would name a namespace.
        for (wchar_t* p = name + prefix; *p; ++p)
            if (*p == L'\\') *p = L'_';
        HANDLE h = CreateMutexW(nullptr, FALSE, name);
        if (!h) {
            *alreadyHeld = false;
            return 0;
        }
        *alreadyHeld = GetLastError() == ERROR_ALREADY_EXISTS;
        if (*alreadyHeld) {
            // Another holder keeps it (or this process already does, and
            // that lock stays as it was): this handle would only keep the
            // name alive after its holder ends.
            CloseHandle(h);
            return held ? reinterpret_cast<MutexHandle>(held) : 1;
        }
        held = h;
        return reinterpret_cast<MutexHandle>(h);
    }
    bool Release(MutexHandle mutex) override {
        if (!held || mutex == 0) return false;
        CloseHandle(held);
        held = nullptr;
        return true;
    }
};

Win32Instance g_instance;

}  // namespace

plat::detail::InstanceService* Instance() { return &g_instance; }

}  // namespace plat::win32
