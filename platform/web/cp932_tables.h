// The CP932 tables of the browser build (made at build time by
// tools/cp932/cp932_tables.cpp from the building machine's iconv).
#pragma once
#include <cstdint>

namespace plat::cp932 {

constexpr int kTrailFirst = 0x40, kTrailLast = 0xFC;
constexpr int kLeads = (0x9F - 0x81 + 1) + (0xFC - 0xE0 + 1);
constexpr int kTrails = kTrailLast - kTrailFirst + 1;

// Code points (0: none) of each single byte, and of each lead and trail byte
// pair, the leads 0x81-0x9F and 0xE0-0xFC in order.
extern const char16_t kSingle[256];
extern const char16_t kDouble[kLeads][kTrails];

struct Encoding {
    char16_t codePoint;
    std::uint16_t bytes;   // a pair with the lead byte high, or one byte
};
extern const Encoding kEncodings[];
extern const int kEncodingCount;

}  // namespace plat::cp932
