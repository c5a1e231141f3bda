// CP932 and UTF-8 through the system's code page 932, and the UTF-16 the
// wide calls take.
#include "platform/codec.h"
#include "platform/win32/win32_system.h"

namespace plat {

namespace win32 {

namespace {

bool ToWide(UINT codePage, const char* in, wchar_t* out, std::size_t outCount) {
    if (!out || outCount == 0) return false;
    out[0] = 0;
    if (!in || !*in) return true;
    const int n = MultiByteToWideChar(codePage, 0, in, -1, out, static_cast<int>(outCount));
    if (n <= 0) {
        out[0] = 0;
        return false;
    }
    return true;
}

}  // namespace

bool Widen(const char* utf8, wchar_t* out, std::size_t outCount) { return ToWide(CP_UTF8, utf8, out, outCount); }

bool WidenCp932(const char* cp932, wchar_t* out, std::size_t outCount) { return ToWide(932, cp932, out, outCount); }

bool Narrow(const wchar_t* wide, char* out, std::size_t outSize) {
    if (!out || outSize == 0) return false;
    out[0] = 0;
    if (!wide || !*wide) return true;
    const int n = WideCharToMultiByte(CP_UTF8, 0, wide, -1, out, static_cast<int>(outSize), nullptr, nullptr);
    if (n <= 0) {
        out[0] = 0;
        return false;
    }
    return true;
}

}  // namespace win32

namespace {

// Converts through UTF-16 a character at a time, so a text that does not
// fit is cut at a whole character and always terminated.
std::size_t Convert(UINT from, UINT to, const char* in, char* out, std::size_t outSize) {
    if (!out || outSize == 0) return 0;
    out[0] = 0;
    if (!in) return 0;
    std::size_t used = 0;
    const char* p = in;
    while (*p) {
        // One character of the source: a lead byte and its trail, a UTF-8
        // sequence, or one byte.
        int length = 1;
        const unsigned char c = static_cast<unsigned char>(*p);
        if (from == 932) {
            if (IsCp932LeadByte(c) && p[1]) length = 2;
        } else if (c >= 0xC0) {
            length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
            for (int i = 1; i < length; ++i)
                if ((static_cast<unsigned char>(p[i]) & 0xC0) != 0x80) length = i > 1 ? i : 1;
        }
        wchar_t wide[2];
        int n = MultiByteToWideChar(from, MB_ERR_INVALID_CHARS, p, length, wide, 2);
        char bytes[8];
        int m = 0;
        if (n > 0) {
            BOOL lost = FALSE;
            m = WideCharToMultiByte(to, 0, wide, n, bytes, sizeof bytes, nullptr, to == CP_UTF8 ? nullptr : &lost);
            if (lost) m = 0;
        }
        if (m <= 0) {
            // Unmappable: one replacement for the character.
            const char* replacement = to == CP_UTF8 ? "\xEF\xBF\xBD" : "?";
            m = to == CP_UTF8 ? 3 : 1;
            for (int i = 0; i < m; ++i) bytes[i] = replacement[i];
        }
        if (used + static_cast<std::size_t>(m) >= outSize) break;
        for (int i = 0; i < m; ++i) out[used++] = bytes[i];
        p += length;
    }
    out[used] = 0;
    return used;
}

}  // namespace

std::size_t Cp932ToUtf8(const char* in, char* out, std::size_t outSize) { return Convert(932, CP_UTF8, in, out, outSize); }

std::size_t Utf8ToCp932(const char* in, char* out, std::size_t outSize) { return Convert(CP_UTF8, 932, in, out, outSize); }

}  // namespace plat
