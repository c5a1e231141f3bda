// Reads at an offset through the system's own handles, which allocate
// nothing the program sees.
#include "platform/files.h"
#include "platform/win32/win32_system.h"

namespace plat {

// Opens the file anew for each call and reads until the request is filled, the file ends or a read
// fails; a short count covers the last two, and -1 means the path did not convert or open.
long ReadFileAt(const char* nativePath, std::uint64_t offset, void* out, std::size_t bytes) {
    // 64 KB, too big to put on the stack lightly; one per thread, so concurrent calls don't share
    // it.
    thread_local static wchar_t wide[win32::kPathChars];
    if (!win32::Widen(nativePath, wide, win32::kPathChars)) return -1;
    HANDLE file = CreateFileW(wide, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return -1;
    std::size_t done = 0;
    while (done < bytes) {
        OVERLAPPED at{};
        const std::uint64_t position = offset + done;
        // The position goes in as two halves: 0x100000010 gives Offset 0x10 and OffsetHigh 1.
        at.Offset = static_cast<DWORD>(position);
        at.OffsetHigh = static_cast<DWORD>(position >> 32);
        // ReadFile counts in 32 bits, so a larger request goes in pieces of at most 1 GiB.
        const DWORD ask = static_cast<DWORD>(bytes - done > 0x40000000 ? 0x40000000 : bytes - done);
        DWORD got = 0;
        if (!ReadFile(file, static_cast<char*>(out) + done, ask, &got, &at) || got == 0) break;
        done += got;
    }
    CloseHandle(file);
    return static_cast<long>(done);
}

}  // namespace plat
