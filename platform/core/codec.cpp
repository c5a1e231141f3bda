// The CP932 path and case helpers, the same on every platform; the
// converters are codec_iconv.cpp (the system's own on Windows).
#include "platform/codec.h"

namespace plat {

// A CP932 trail byte can equal a backslash (0x5C), so pairs are stepped over whole. "a\b/c.txt"
// gives "c.txt", a trailing separator gives an empty string, and null comes back as null.
const char* Cp932LastComponent(const char* path) {
    const char* component = path;
    for (const char* p = path; p && *p; ++p) {
        if (IsCp932LeadByte(static_cast<unsigned char>(*p))) {
            // A lead byte right before the terminator has to stop here, or the loop's own step
            // would go past the end.
            if (!*++p) break;
        } else if (*p == '\\' || *p == '/') {
            component = p + 1;
        }
    }
    return component;
}

void UpperCaseCp932(char* text) {
    for (char* p = text; p && *p; ++p) {
        unsigned char c = static_cast<unsigned char>(*p);
        // Trail bytes overlap 'a' to 'z', so changing one would turn the pair into another
        // character.
        if (IsCp932LeadByte(c)) {
            if (!p[1]) break;
            ++p;
        } else if (c >= 'a' && c <= 'z') {
            *p = static_cast<char>(c - 'a' + 'A');
        }
    }
}

}  // namespace plat
