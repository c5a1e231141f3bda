// CP932 characters decoded to code points through tables built once.
#include <cstring>
#include "platform/codec.h"
#include "platform/fonts.h"
#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>
#endif

// Text is decoded a character at a time while it is drawn, so the system's
// converter (iconv, or code page 932 on Windows) fills two tables once (every single byte, every lead and second byte) and the
// drawing reads them.
namespace plat {
namespace {

// Turns CP932 text into code points by table lookup. The first DecodeCp932 call with text to read
// runs BuildTables, which sends the bytes and byte pairs through the system converter; later calls
// only index the tables. Each result also gives the number of bytes used, so a caller can step
// through a string, and has to stop at 0.
constexpr char32_t kReplacement = 0xFFFD;
// 31 lead bytes from 0x81 to 0x9F and 29 from 0xE0 to 0xFC make 60 rows.
constexpr int kLeadCount = (0x9F - 0x81 + 1) + (0xFC - 0xE0 + 1);

char32_t g_single[256];
char32_t g_double[kLeadCount][256];
bool g_ready = false;

// Closes the gap between the two lead ranges: 0x9F gives row 30 and 0xE0 row 31. Bytes inside the
// gap would give a wrong index, so callers test IsCp932LeadByte first.
int LeadIndex(unsigned char lead) { return lead <= 0x9F ? lead - 0x81 : lead - 0xE0 + (0x9F - 0x81 + 1); }

bool IsTrailByte(unsigned char c) { return c >= 0x40 && c <= 0xFC && c != 0x7F; }

#ifdef _WIN32
struct Converter {
    bool open() const { return true; }
};

// Every CP932 character is one UTF-16 unit.
char32_t Convert(const Converter&, const char* bytes, std::size_t count) {
    wchar_t out[2];
    const int n = MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, bytes, static_cast<int>(count), out, 2);
    return n == 1 ? static_cast<char32_t>(out[0]) : kReplacement;
}
#else
struct Converter {
    iconv_t cd = iconv_open("UTF-32LE", "CP932");
    ~Converter() {
        if (open()) iconv_close(cd);
    }
    bool open() const { return cd != reinterpret_cast<iconv_t>(-1); }
};

char32_t Convert(const Converter& c, const char* bytes, std::size_t count) {
    unsigned char out[8];
    char* src = const_cast<char*>(bytes);
    char* dst = reinterpret_cast<char*>(out);
    std::size_t srcLeft = count, dstLeft = sizeof out;
    // Resets the descriptor, so a failed conversion leaves no state for the next.
    iconv(c.cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(c.cd, &src, &srcLeft, &dst, &dstLeft) == static_cast<std::size_t>(-1) || srcLeft != 0 ||
        sizeof out - dstLeft != 4)
        return kReplacement;
    // Joins the bytes lowest first, whatever the host's order: 42 30 00 00 becomes 0x3042.
    return static_cast<char32_t>(out[0] | (out[1] << 8) | (out[2] << 16) | (out[3] << 24));
}
#endif

void BuildTables() {
    // Set before the converter is tried, so a failed open is not repeated for each character.
    g_ready = true;
    const Converter cd;
    for (int b = 0; b < 256; ++b) g_single[b] = b < 0x80 ? static_cast<char32_t>(b) : kReplacement;
    for (auto& row : g_double)
        for (char32_t& c : row) c = kReplacement;
    if (!cd.open()) return;   // ASCII only
    for (int b = 0x80; b < 256; ++b) {
        // A lead byte on its own keeps the replacement character.
        if (IsCp932LeadByte(static_cast<unsigned char>(b))) continue;
        char one = static_cast<char>(b);
        g_single[b] = Convert(cd, &one, 1);
    }
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        if (!IsCp932LeadByte(static_cast<unsigned char>(lead))) continue;
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            if (!IsTrailByte(static_cast<unsigned char>(trail))) continue;
            char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            g_double[LeadIndex(static_cast<unsigned char>(lead))][trail] = Convert(cd, pair, 2);
        }
    }
}

}  // namespace

DecodedChar DecodeCp932(const char* text, std::size_t left) {
    if (!text || left == 0) return DecodedChar{0, 0};
    if (!g_ready) BuildTables();
    unsigned char c = static_cast<unsigned char>(text[0]);
    if (!IsCp932LeadByte(c)) return DecodedChar{g_single[c], 1};
    unsigned char trail = left >= 2 ? static_cast<unsigned char>(text[1]) : 0;
    // Uses up the lead byte only, so the next byte is decoded by itself: 0x81 0x20 gives a
    // replacement character, then a space. A lead byte at the end of the text comes here with
    // trail 0.
    if (!IsTrailByte(trail)) return DecodedChar{kReplacement, 1};
    return DecodedChar{g_double[LeadIndex(c)][trail], 2};
}

}  // namespace plat
