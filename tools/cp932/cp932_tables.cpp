// Writes the CP932 tables of the browser build as C++: every character the
// code page has, from the C library's iconv of the building machine (glibc's
// CP932, the converter the desktop build uses at run time), in both
// directions. The page has no iconv of its own.
//
// Usage: cp932-tables OUT.cpp
#include <cstdio>
#include <cstring>
#include <iconv.h>

namespace {

// The trail bytes a pair may have (the tables keep 0x7F, which none has, as 0).
constexpr int kTrailFirst = 0x40, kTrailLast = 0xFC;

constexpr bool IsLead(int c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// The BMP code point of the bytes, or 0 when the code page has none.
unsigned Decode(iconv_t cd, const unsigned char* bytes, std::size_t count) {
    unsigned char out[8];
    char* src = reinterpret_cast<char*>(const_cast<unsigned char*>(bytes));
    char* dst = reinterpret_cast<char*>(out);
    std::size_t srcLeft = count, dstLeft = sizeof out;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) == static_cast<std::size_t>(-1) || srcLeft != 0 ||
        sizeof out - dstLeft != 2)
        return 0;
    return out[0] | (out[1] << 8);
}

// The code page's bytes for a code point (a lead byte in the high half), or 0.
unsigned Encode(iconv_t cd, unsigned codePoint) {
    unsigned char in[2] = {static_cast<unsigned char>(codePoint), static_cast<unsigned char>(codePoint >> 8)};
    unsigned char out[4];
    char* src = reinterpret_cast<char*>(in);
    char* dst = reinterpret_cast<char*>(out);
    std::size_t srcLeft = 2, dstLeft = sizeof out;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) == static_cast<std::size_t>(-1) || srcLeft != 0) return 0;
    const std::size_t n = sizeof out - dstLeft;
    return n == 1 ? out[0] : n == 2 ? (out[0] << 8) | out[1] : 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: cp932-tables OUT.cpp\n");
        return 2;
    }
    iconv_t decode = iconv_open("UTF-16LE", "CP932");
    iconv_t encode = iconv_open("CP932", "UTF-16LE");
    if (decode == reinterpret_cast<iconv_t>(-1) || encode == reinterpret_cast<iconv_t>(-1)) {
        std::fprintf(stderr, "cp932-tables: this C library's iconv has no CP932\n");
        return 1;
    }
    std::FILE* out = std::fopen(argv[1], "w");
    if (!out) {
        std::fprintf(stderr, "cp932-tables: cannot write %s\n", argv[1]);
        return 1;
    }
    std::fprintf(out, "// Made by tools/cp932/cp932_tables.cpp from the C library's CP932; not edited.\n"
                      "#include \"platform/web/cp932_tables.h\"\n\nnamespace plat::cp932 {\n\n"
                      "const char16_t kSingle[256] = {");
    for (int b = 0; b < 256; ++b) {
        const unsigned char one = static_cast<unsigned char>(b);
        std::fprintf(out, "%s%u,", b % 16 ? "" : "\n   ", IsLead(b) ? 0u : b < 0x80 ? b : Decode(decode, &one, 1));
    }
    std::fprintf(out, "\n};\n\nconst char16_t kDouble[kLeads][kTrails] = {");
    for (int lead = 0; lead < 256; ++lead) {
        if (!IsLead(lead)) continue;
        std::fprintf(out, "\n    {");
        for (int trail = kTrailFirst; trail <= kTrailLast; ++trail) {
            const unsigned char pair[2] = {static_cast<unsigned char>(lead), static_cast<unsigned char>(trail)};
            std::fprintf(out, "%s%u,", (trail - kTrailFirst) % 16 ? "" : "\n     ",
                         trail == 0x7F ? 0u : Decode(decode, pair, 2));
        }
        std::fprintf(out, "},");
    }
    std::fprintf(out, "\n};\n\n// Code point, bytes; by code point.\nconst Encoding kEncodings[] = {");
    int count = 0;
    for (unsigned cp = 0x80; cp < 0x10000; ++cp) {
        if (cp >= 0xD800 && cp <= 0xDFFF) continue;
        const unsigned bytes = Encode(encode, cp);
        if (!bytes) continue;
        std::fprintf(out, "%s{%u,%u},", count % 8 ? "" : "\n    ", cp, bytes);
        ++count;
    }
    std::fprintf(out, "\n};\nconst int kEncodingCount = %d;\n\n}  // namespace plat::cp932\n", count);
    const bool ok = std::ferror(out) == 0;
    if (std::fclose(out) != 0 || !ok) {
        std::fprintf(stderr, "cp932-tables: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
