// Any bytes as the player's settings file: every line is applied or
// reported and ignored, never overrun.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include "runner/desktop_settings.h"

namespace runner {
const char* ProgramName = "rapitum";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::FILE* f = fmemopen(const_cast<std::uint8_t*>(data), size, "r");
    if (!f) return 0;
    const int bad = runner::ApplySettings(f, "settings.conf");
    if (bad < 0) __builtin_trap();
    std::fclose(f);
    return 0;
}
