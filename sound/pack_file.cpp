/*
 * Finds one record by name in a file of back-to-back records and copies its two blocks into
 * memory. With no index to consult, FindEntry starts at the front on each call and steps from
 * record to record by the stored sizes, so one bad size ends the search. The PackEntry it fills
 * carries the sizes and position to ReadEntry, which seeks for itself; the file must stay open
 * between the two calls.
 */
#include "sound/pack_file.h"
#include <cstdlib>
#include <cstring>

namespace elSound {
namespace {

bool Read32(std::FILE* f, std::uint32_t* v) {
    unsigned char b[4];
    if (std::fread(b, 1, 4, f) != 4) return false;
    *v = static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
         (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
    return true;
}

// A format block is 18 bytes and an extra size of at most 65535.
constexpr std::uint32_t kMinFormat = 18, kMaxFormat = 18 + 65535;

}  // namespace

bool FindEntry(std::FILE* f, const char* request, PackEntry* entry) {
    char wanted[MaxEntryName + 1];
    std::size_t length = std::strlen(request);
    if (length > MaxEntryName) return false;   // no stored name is that long
    for (std::size_t i = 0; i <= length; ++i) {
        char c = request[i];
        wanted[i] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }
    if (std::fseek(f, 0, SEEK_END) != 0) return false;
    const long end = std::ftell(f);
    if (end < 0 || std::fseek(f, 0, SEEK_SET) != 0) return false;
    for (;;) {
        std::uint32_t dataSize = 0, formatSize = 0;
        if (!Read32(f, &dataSize)) return false;
        char name[MaxEntryName + 1];
        std::size_t n = 0;
        for (;;) {
            int c = std::fgetc(f);
            // A name of 127 bytes plus its zero just fills the array; a further byte is refused
            // before it is stored.
            if (c == EOF || n > MaxEntryName) return false;   // cut short, or a name without its zero byte
            name[n++] = static_cast<char>(c);
            if (c == 0) break;
        }
        if (!Read32(f, &formatSize)) return false;
        const long at = std::ftell(f);
        const long long left = static_cast<long long>(end) - at;
        // Added in 64 bits, because two large 32-bit sizes could wrap to a small sum. Passing this
        // test also means the skip below fits in a long.
        if (at < 0 || static_cast<long long>(formatSize) + dataSize > left) return false;
        if (std::strcmp(name, wanted) == 0) {
            // A match with an impossible format size ends the search; later records of the same
            // name are not tried.
            if (formatSize < kMinFormat || formatSize > kMaxFormat) return false;
            *entry = PackEntry{dataSize, formatSize, at};
            return true;
        }
        if (std::fseek(f, static_cast<long>(formatSize) + static_cast<long>(dataSize), SEEK_CUR) != 0) return false;
    }
}

bool ReadEntry(std::FILE* f, const PackEntry& entry, std::uint8_t** format, std::uint8_t** data) {
    *format = static_cast<std::uint8_t*>(std::malloc(entry.formatSize));
    *data = static_cast<std::uint8_t*>(std::malloc(entry.dataSize ? entry.dataSize : 1));
    bool ok = *format && *data && std::fseek(f, entry.formatAt, SEEK_SET) == 0 &&
              std::fread(*format, 1, entry.formatSize, f) == entry.formatSize &&
              std::fread(*data, 1, entry.dataSize, f) == entry.dataSize;
    if (!ok) {
        // Either pointer may be null here, which free accepts.
        std::free(*format);
        std::free(*data);
        *format = *data = nullptr;
    }
    return ok;
}

}  // namespace elSound
