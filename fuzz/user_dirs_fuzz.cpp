// Any bytes as user-dirs.dirs: the pictures folder read from it is an
// absolute path or the fallback, never a read outside the input.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include "platform/core/user_dirs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::FILE* f = fmemopen(const_cast<std::uint8_t*>(data), size, "r");
    if (!f) return 0;
    const std::string dir = plat::detail::ReadPicturesDir(f, "/home/player", "/home/player/Pictures");
    if (dir.empty() || dir[0] != '/' || dir == "/home/player") __builtin_trap();
    std::fclose(f);
    return 0;
}
