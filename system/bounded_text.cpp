// CP932 texts composed into fixed buffers, cut on character boundaries.
#include "system/bounded_text.h"
#include <cstdio>
#include <cstring>
#include "platform/codec.h"

namespace elSystem {

std::size_t Cp932Fit(const char* s, std::size_t maxBytes) {
    std::size_t i = 0;
    while (s[i]) {
        bool lead = plat::IsCp932LeadByte(static_cast<unsigned char>(s[i]));
        if (lead && !s[i + 1]) break;   // half a character left by an earlier cut
        std::size_t w = lead ? 2 : 1;
        if (i + w > maxBytes) break;
        i += w;
    }
    return i;
}

std::size_t CopyCut(char* dst, std::size_t size, const char* src) {
    if (size == 0) return 0;
    dst[0] = 0;
    return AppendCut(dst, size, src);
}

std::size_t AppendCut(char* dst, std::size_t size, const char* src) {
    std::size_t len = std::strlen(dst);
    if (!src || len + 1 >= size) return len;
    std::size_t n = Cp932Fit(src, size - 1 - len);
    std::memcpy(dst + len, src, n);
    dst[len + n] = 0;
    return len + n;
}

std::size_t FormatCut(char* dst, std::size_t size, const char* format, std::va_list args) {
    if (size == 0) return 0;
    int n = std::vsnprintf(dst, size, format ? format : "", args);
    if (n < 0) {
        dst[0] = 0;
        return 0;
    }
    if (static_cast<std::size_t>(n) < size) return static_cast<std::size_t>(n);
    // vsnprintf cut at a byte; step back off a split two-byte character.
    std::size_t fit = Cp932Fit(dst, size - 1);
    dst[fit] = 0;
    return fit;
}

}  // namespace elSystem
