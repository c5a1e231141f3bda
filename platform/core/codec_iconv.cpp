// CP932 and UTF-8 through iconv.
#include <cerrno>
#include <cstring>
#include <iconv.h>
#include "platform/codec.h"

namespace plat {
namespace {

// One converter per direction, opened on first use and kept for the run.
iconv_t Converter(bool toUtf8) {
    static iconv_t to = iconv_open("UTF-8", "CP932");
    static iconv_t from = iconv_open("CP932", "UTF-8");
    return toUtf8 ? to : from;
}

std::size_t Convert(bool toUtf8, const char* in, char* out, std::size_t outSize) {
    if (!out || outSize == 0) return 0;
    out[0] = 0;
    if (!in) return 0;
    iconv_t cd = Converter(toUtf8);
    char* dst = out;
    std::size_t dstLeft = outSize - 1;
    std::size_t srcLeft = std::strlen(in);
    char* src = const_cast<char*>(in);
    if (cd == reinterpret_cast<iconv_t>(-1)) {  // no converter: pass ASCII through
        while (srcLeft && dstLeft) {
            unsigned char c = static_cast<unsigned char>(*src++);
            --srcLeft;
            *dst++ = c < 0x80 ? static_cast<char>(c) : '?';
            --dstLeft;
        }
        *dst = 0;
        return static_cast<std::size_t>(dst - out);
    }
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    const char* replacement = toUtf8 ? "\xEF\xBF\xBD" : "?";
    const std::size_t replLen = std::strlen(replacement);
    while (srcLeft > 0) {
        std::size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        if (r != static_cast<std::size_t>(-1)) break;
        if (errno == E2BIG) break;
        // Unmappable or cut-off input: one replacement, skip one byte (two
        // for a complete CP932 pair that has no mapping).
        if (dstLeft < replLen) break;
        std::memcpy(dst, replacement, replLen);
        dst += replLen;
        dstLeft -= replLen;
        std::size_t skip = 1;
        if (toUtf8 && srcLeft >= 2 && IsCp932LeadByte(static_cast<unsigned char>(*src))) skip = 2;
        src += skip;
        srcLeft -= skip;
    }
    *dst = 0;
    return static_cast<std::size_t>(dst - out);
}

}  // namespace

std::size_t Cp932ToUtf8(const char* in, char* out, std::size_t outSize) {
    return Convert(true, in, out, outSize);
}

std::size_t Utf8ToCp932(const char* in, char* out, std::size_t outSize) {
    return Convert(false, in, out, outSize);
}

}  // namespace plat
