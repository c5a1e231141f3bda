// FNV-1a, 64 bits: the replay's hashes, the same on every machine and compiler.
#pragma once
#include <cstddef>
#include <cstdint>

namespace runner {

constexpr std::uint64_t Fnv1aStart = 0xcbf29ce484222325ull;

inline std::uint64_t Fnv1a(const void* bytes, std::size_t size, std::uint64_t hash = Fnv1aStart) {
    const unsigned char* b = static_cast<const unsigned char*>(bytes);
    for (std::size_t i = 0; i < size; ++i) hash = (hash ^ b[i]) * 0x100000001b3ull;
    return hash;
}

}  // namespace runner
