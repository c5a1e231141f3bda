// CP932 in the browser build, through the tables made at build time
// (cp932_tables.h): the page has no iconv with this code page.
#include <algorithm>
#include <cstring>
#include "platform/codec.h"
#include "platform/fonts.h"
#include "platform/web/cp932_tables.h"

namespace plat {
namespace {

// Both decoders return this for input they cannot read, with a length of at least 1, so the
// conversion loops still advance.
constexpr char32_t kReplacement = 0xFFFD;

// Row of kDouble for a lead byte: 0x9F gives 30 and 0xE0 gives 31, closing the gap between the two
// ranges. Only a real lead byte may come in; 0xA0 would give -33.
int LeadIndex(unsigned char lead) { return lead <= 0x9F ? lead - 0x81 : lead - 0xE0 + (0x9F - 0x81 + 1); }

// 0x7F lies inside the range but is no trail byte. The bounds keep the column in kDouble within 0
// to 188.
bool IsTrailByte(unsigned char c) { return c >= cp932::kTrailFirst && c <= cp932::kTrailLast && c != 0x7F; }

// Writes one to four bytes with no terminator and returns the count, so out needs room for four.
// U+3042 takes the three-byte branch and becomes E3 81 82.
int PutUtf8(char32_t c, char* out) {
    if (c < 0x80) return out[0] = static_cast<char>(c), 1;
    if (c < 0x800) {
        out[0] = static_cast<char>(0xC0 | (c >> 6));
        out[1] = static_cast<char>(0x80 | (c & 0x3F));
        return 2;
    }
    if (c < 0x10000) {
        out[0] = static_cast<char>(0xE0 | (c >> 12));
        out[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (c & 0x3F));
        return 3;
    }
    out[0] = static_cast<char>(0xF0 | (c >> 18));
    out[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out[3] = static_cast<char>(0x80 | (c & 0x3F));
    return 4;
}

// The next UTF-8 character and its length; *c is 0xFFFD (length 1) for a
// byte that starts none.
int TakeUtf8(const unsigned char* s, std::size_t left, char32_t* c) {
    const unsigned char b = s[0];
    int n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    // Checked before the loop below, which would otherwise read past the end of a text cut inside
    // a character.
    if (n == 0 || static_cast<std::size_t>(n) > left) return *c = kReplacement, 1;
    // Strips the length marker from the first byte: for n = 3 the mask is 0x0F.
    char32_t v = n == 1 ? b : b & (0x7F >> n);
    for (int i = 1; i < n; ++i) {
        if ((s[i] & 0xC0) != 0x80) return *c = kReplacement, 1;
        v = (v << 6) | (s[i] & 0x3F);
    }
    // Smallest value each length may carry, indexed by n. C0 80 decodes to 0, below 0x80, so this
    // overlong form is refused.
    const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (v < least[n] || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) return *c = kReplacement, 1;
    *c = v;
    return n;
}

// The code page's bytes for a code point, or 0.
unsigned Encode(char32_t c) {
    if (c < 0x80) return static_cast<unsigned>(c);
    const cp932::Encoding* end = cp932::kEncodings + cp932::kEncodingCount;
    // The binary search relies on kEncodings being in ascending order of code point.
    const cp932::Encoding* e = std::lower_bound(cp932::kEncodings, end, c, [](const cp932::Encoding& x, char32_t v) {
        return static_cast<char32_t>(x.codePoint) < v;
    });
    return e != end && e->codePoint == c ? e->bytes : 0;
}

}  // namespace

DecodedChar DecodeCp932(const char* text, std::size_t left) {
    if (!text || left == 0) return DecodedChar{0, 0};
    const unsigned char c = static_cast<unsigned char>(text[0]);
    if (!IsCp932LeadByte(c)) {
        const char32_t v = cp932::kSingle[c];
        return DecodedChar{v || c == 0 ? v : kReplacement, 1};
    }
    // A lead byte that ends the text gets trail 0, which fails the next test.
    const unsigned char trail = left >= 2 ? static_cast<unsigned char>(text[1]) : 0;
    // Only the lead is consumed, so after 81 0A the 0A is still read as a character of its own.
    if (!IsTrailByte(trail)) return DecodedChar{kReplacement, 1};
    const char32_t v = cp932::kDouble[LeadIndex(c)][trail - cp932::kTrailFirst];
    return DecodedChar{v ? v : kReplacement, 2};
}

// An unmapped pair becomes one replacement; the text stops where the next
// character no longer fits.
std::size_t Cp932ToUtf8(const char* in, char* out, std::size_t outSize) {
    if (!out || outSize == 0) return 0;
    out[0] = 0;
    if (!in) return 0;
    std::size_t used = 0, left = std::strlen(in);
    for (const char* p = in; left > 0;) {
        const DecodedChar d = DecodeCp932(p, left);
        char bytes[4];
        const int n = PutUtf8(d.codePoint, bytes);
        // One byte stays reserved for the terminator, and a character is written whole or not at
        // all.
        if (used + static_cast<std::size_t>(n) > outSize - 1) break;
        std::memcpy(out + used, bytes, static_cast<std::size_t>(n));
        used += static_cast<std::size_t>(n);
        p += d.bytes;
        left -= static_cast<std::size_t>(d.bytes);
    }
    out[used] = 0;
    return used;
}

// A character the code page lacks becomes '?'.
std::size_t Utf8ToCp932(const char* in, char* out, std::size_t outSize) {
    if (!out || outSize == 0) return 0;
    out[0] = 0;
    if (!in) return 0;
    const auto* s = reinterpret_cast<const unsigned char*>(in);
    std::size_t used = 0, left = std::strlen(in);
    while (left > 0) {
        char32_t c = 0;
        const int n = TakeUtf8(s, left, &c);
        unsigned bytes = Encode(c);
        // Encode gives 0 for a missing character and for U+0000 alike; c tells them apart.
        if (!bytes && c != 0) bytes = '?';
        const std::size_t need = bytes > 0xFF ? 2 : 1;
        if (used + need > outSize - 1) break;
        // The lead byte is in the high half and goes out first.
        if (need == 2) out[used++] = static_cast<char>(bytes >> 8);
        out[used++] = static_cast<char>(bytes);
        s += n;
        left -= static_cast<std::size_t>(n);
    }
    out[used] = 0;
    return used;
}

}  // namespace plat
