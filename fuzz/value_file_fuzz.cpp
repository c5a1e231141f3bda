// Any bytes as a value file's contents into the reader behind
// elSystem::LoadValue: it must read a number or 0, never read outside the
// input or fail a sanitizer.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include "system/value_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // fmemopen refuses an empty buffer; an empty file reads as /dev/null does.
    std::FILE* f = size ? fmemopen(const_cast<std::uint8_t*>(data), size, "rb") : std::fopen("/dev/null", "rb");
    if (!f) return 0;
    elSystem::ValueStatus status;
    const int value = elSystem::ReadValue(f, &status);
    if (status == elSystem::ValueMissing && value != 0) __builtin_trap();
    std::fclose(f);
    return 0;
}
