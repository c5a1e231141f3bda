// Fonts realised from logical-font records, their handles and the glyph cache.
#include <algorithm>
#include <cmath>
#include <cstring>
#include "platform/core/font_internal.h"

// The program makes and deletes a font for nearly every string it writes,
// so a font object is a handle onto a realised font that outlives it: the
// next font made from the same record finds it, and its glyphs, in place.
// Everything lives in fixed tables; once the glyphs of a text are cached,
// writing it again allocates nothing.
namespace plat::detail {
namespace {

constexpr int kMaxFonts = 32;
constexpr int kMaxHandles = 256;
constexpr int kGlyphSlots = 8192;                     // a power of two
constexpr std::size_t kStoreBytes = std::size_t{4} << 20;

// `handles` counts the live handles that name the font. At zero the font stays realised, but its
// slot may be taken for another record, the smallest `lastUse` first.
struct FontSlot {
    Font font;
    bool used;
    int handles;
    std::uint32_t lastUse;
};

// `serial` changes whenever the slot is handed out, so a handle kept after DeleteFont no longer
// matches once the slot is reused.
struct HandleSlot {
    int font;
    std::uint16_t serial;
    bool used;
};

// Entries are keyed by generation rather than by font slot: when a slot is given to another font,
// the old font's glyphs cannot be found by mistake, and they stay until the next clearing.
struct CacheEntry {
    std::uint32_t generation;   // 0: empty
    char32_t codePoint;
    Glyph glyph;
};

FontSlot g_fonts[kMaxFonts];
HandleSlot g_handles[kMaxHandles];
std::uint32_t g_useClock = 0;
std::uint32_t g_generation = 0;
int g_defaultFont = -1;

CacheEntry g_cache[kGlyphSlots];
int g_cacheCount = 0;
std::uint8_t g_store[kStoreBytes];
std::size_t g_storeUsed = 0;
std::uint32_t g_epoch = 0;

// Bytes after the face name's terminator do not make a different font.
LogFont Normalized(const LogFont& logFont) {
    LogFont key = logFont;
    key.faceName[sizeof key.faceName - 1] = 0;
    std::size_t len = std::strlen(key.faceName);
    std::memset(key.faceName + len, 0, sizeof key.faceName - len);
    return key;
}

bool Realise(const LogFont& logFont, Font* out) {
    Font& f = *out;
    f = Font{};
    f.logFont = logFont;
    f.mono = logFont.quality != ANTIALIASED_QUALITY && logFont.quality != CLEARTYPE_QUALITY;
    int tenths = logFont.escapement % 3600;
    f.rotated = tenths != 0;
    double angle = tenths * 3.14159265358979323846 / 1800.0;
    f.cosA = std::cos(angle);
    f.sinA = std::sin(angle);
    if (!RealiseFace(&f)) return false;
    f.generation = ++g_generation;
    return true;
}

void Unrealise(FontSlot& slot) {
    if (slot.used) UnrealiseFace(slot.font);
    slot = FontSlot{};
}

// A realised font for the record: the one made before, or a new one in a
// free slot (or in the longest unused slot no handle names).
int FontSlotFor(const LogFont& key) {
    // Mostly the record of the last font made again.
    static int last = 0;
    // The records are compared byte for byte, which is why CreateFont normalises the face name
    // first.
    if (g_fonts[last].used && std::memcmp(&g_fonts[last].font.logFont, &key, sizeof key) == 0) return last;
    for (int i = 0; i < kMaxFonts; ++i) {
        if (g_fonts[i].used && std::memcmp(&g_fonts[i].font.logFont, &key, sizeof key) == 0) return last = i;
    }
    int pick = -1;
    for (int i = 0; i < kMaxFonts; ++i) {
        if (!g_fonts[i].used) { pick = i; break; }
        if (g_fonts[i].handles == 0 && (pick < 0 || g_fonts[i].lastUse < g_fonts[pick].lastUse)) pick = i;
    }
    // All 32 fonts are held by live handles, so none may be replaced.
    if (pick < 0) return -1;
    Font font;
    // The new font is realised before the old one is dropped, so a failure leaves the picked slot
    // as it was.
    if (!Realise(key, &font)) return -1;
    Unrealise(g_fonts[pick]);
    g_fonts[pick].font = font;
    g_fonts[pick].used = true;
    return last = pick;
}

// The low 16 bits hold the slot index plus one and the high 16 the serial: slot 0 with serial 1 is
// 0x00010001. A low half of zero wraps to a huge index and is refused by the range test.
HandleSlot* HandleFor(FontHandle handle) {
    std::size_t index = (handle & 0xFFFF) - 1;
    if (handle == 0 || index >= kMaxHandles) return nullptr;
    HandleSlot& h = g_handles[index];
    if (!h.used || h.serial != static_cast<std::uint16_t>(handle >> 16)) return nullptr;
    return &h;
}

// Makes every earlier Glyph pointer and pixel offset stale. The epoch goes up so that holders of
// such data can tell by comparing it with GlyphCacheEpoch.
void ClearGlyphs() {
    ++g_epoch;
    for (CacheEntry& e : g_cache) e.generation = 0;
    g_cacheCount = 0;
    g_storeUsed = 0;
}

// The mask takes the place of a remainder and reaches every slot only because kGlyphSlots is a
// power of two.
std::uint32_t Hash(std::uint32_t generation, char32_t codePoint) {
    std::uint32_t h = generation * 0x9E3779B1u ^ static_cast<std::uint32_t>(codePoint) * 0x85EBCA77u;
    return (h ^ (h >> 15)) & (kGlyphSlots - 1);
}

// Copies the rendered bitmap as one coverage byte a pixel, overstruck one
// pixel to the right for a bold the face does not have.
// Crisp glyphs up to 64 pixels wide keep a bit mask a row, so drawing one
// touches only its ink.
bool StoreBitmap(const Font& font, const GlyphBitmap& bm, Glyph* g) {
    int extra = font.synthBold && bm.width > 0 ? 1 : 0;
    int w = static_cast<int>(bm.width) + extra, h = static_cast<int>(bm.rows);
    std::size_t bytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    const bool masks = font.mono && w <= 64;
    const std::size_t room = masks ? std::max(bytes, static_cast<std::size_t>(h) * 8) : bytes;
    if (room > kStoreBytes) return false;
    if (g_storeUsed + room > kStoreBytes) ClearGlyphs();
    std::uint8_t* dst = g_store + g_storeUsed;
    std::memset(dst, 0, room);
    g->rowMasks = false;
    for (int y = 0; y < h; ++y) {
        const unsigned char* row = bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch;
        for (int x = 0; x < static_cast<int>(bm.width); ++x) {
            int c = 0;
            if (bm.mono) c = (row[x >> 3] >> (7 - (x & 7))) & 1 ? 255 : 0;
            else c = row[x] * 255 / std::max(1, bm.grays - 1);
            if (font.mono) c = c >= 128 ? 255 : 0;
            std::uint8_t* px = dst + y * w + x;
            px[0] = static_cast<std::uint8_t>(std::max<int>(px[0], c));
            if (extra) px[1] = static_cast<std::uint8_t>(std::max<int>(px[1], c));
        }
    }
    g->width = static_cast<std::uint16_t>(w);
    g->height = static_cast<std::uint16_t>(h);
    g->offset = static_cast<std::uint32_t>(g_storeUsed);
    if (masks) {
        // Coverage (already 0 or 255) becomes masks in place. Rows of 8 or
        // more bytes shrink, so they go top down; narrower ones grow and go
        // bottom up: either way no row is overwritten before it is read.
        for (int i = 0; i < h; ++i) {
            const int y = w >= 8 ? i : h - 1 - i;
            std::uint64_t mask = 0;
            for (int x = 0; x < w; ++x) mask |= static_cast<std::uint64_t>(dst[y * w + x] != 0) << x;
            std::memcpy(dst + y * 8, &mask, 8);
        }
        g->rowMasks = true;
        bytes = static_cast<std::size_t>(h) * 8;
    }
    g_storeUsed += std::max(bytes, room);
    return true;
}

bool Render(Font& font, char32_t codePoint, Glyph* g) {
    GlyphBitmap bitmap{};
    return RasteriseGlyph(font, codePoint, g, &bitmap) && StoreBitmap(font, bitmap, g);
}

}  // namespace

// A zero, deleted or unknown handle gets the default font, realised on first need; nullptr comes
// back only when that fails.
Font* FontFor(FontHandle handle) {
    int index = -1;
    if (HandleSlot* h = HandleFor(handle)) {
        index = h->font;
    } else {
        if (g_defaultFont < 0 || !g_fonts[g_defaultFont].used) {
            LogFont logFont{};
            logFont.charSet = SHIFTJIS_CHARSET;
            g_defaultFont = FontSlotFor(logFont);
            if (g_defaultFont < 0) return nullptr;
            ++g_fonts[g_defaultFont].handles;   // never given up
        }
        index = g_defaultFont;
    }
    g_fonts[index].lastUse = ++g_useClock;
    return &g_fonts[index].font;
}

// Probes onward from the hashed slot until the glyph or an empty entry turns up. The returned
// pointer holds only until the cache is next cleared, which a later call for another character may
// do.
const Glyph* GlyphFor(Font* font, char32_t codePoint) {
    std::uint32_t i = Hash(font->generation, codePoint);
    while (g_cache[i].generation != 0) {
        if (g_cache[i].generation == font->generation && g_cache[i].codePoint == codePoint)
            return &g_cache[i].glyph;
        i = (i + 1) & (kGlyphSlots - 1);
    }
    // Clearing at 6144 entries keeps empty slots in the table, without which the probing loops
    // would not end.
    if (g_cacheCount >= kGlyphSlots * 3 / 4) {
        ClearGlyphs();
        i = Hash(font->generation, codePoint);
    }
    Glyph glyph;
    if (!Render(*font, codePoint, &glyph)) return nullptr;
    // Rendering may have started the cache over; find the slot again.
    i = Hash(font->generation, codePoint);
    while (g_cache[i].generation != 0) i = (i + 1) & (kGlyphSlots - 1);
    g_cache[i] = CacheEntry{font->generation, codePoint, glyph};
    ++g_cacheCount;
    return &g_cache[i].glyph;
}

const std::uint8_t* GlyphPixels(const Glyph& glyph) { return g_store + glyph.offset; }

std::uint32_t GlyphCacheEpoch() { return g_epoch; }

void ReleaseFontCache() {
    for (FontSlot& slot : g_fonts) Unrealise(slot);
    for (HandleSlot& h : g_handles) {
        // Outstanding handles die here, and the raised serial keeps them from matching when their
        // slots are handed out again.
        h.used = false;
        ++h.serial;
    }
    g_defaultFont = -1;
    ClearGlyphs();
    ClearLineCache();
}

}  // namespace plat::detail

namespace plat {

// Returns 0 when no font can be realised or all 256 handle slots are taken. Two calls with the
// same record give different handles onto one font.
FontHandle CreateFont(const LogFont& logFont) {
    int font = detail::FontSlotFor(detail::Normalized(logFont));
    if (font < 0) return 0;
    for (int i = 0; i < detail::kMaxHandles; ++i) {
        detail::HandleSlot& h = detail::g_handles[i];
        if (h.used) continue;
        h.used = true;
        h.font = font;
        ++h.serial;
        ++detail::g_fonts[font].handles;
        detail::g_fonts[font].lastUse = ++detail::g_useClock;
        return static_cast<FontHandle>(i + 1) | (static_cast<FontHandle>(h.serial) << 16);
    }
    return 0;
}

// Only the handle goes; the font and its glyphs stay for the next CreateFont with the same record.
bool DeleteFont(FontHandle font) {
    detail::HandleSlot* h = detail::HandleFor(font);
    if (!h) return false;
    h->used = false;
    --detail::g_fonts[h->font].handles;
    return true;
}

// The order matters: closing a face frees its sizes too, so the fonts must give theirs back first.
void ReleaseFonts() {
    detail::ReleaseFontCache();
    detail::ReleaseFaces();
}

namespace {
const InstalledFont* g_override = nullptr;
int g_overrideCount = 0;
}  // namespace

int EnumFonts(FontEnumProc proc, void* user) {
    const InstalledFont* list = g_override;
    int count = g_overrideCount;
    if (!list) count = detail::InstalledFamilies(&list);
    int reported = 0;
    while (reported < count && proc) {
        if (!proc(list[reported++], user)) break;
    }
    return reported;
}

void OverrideInstalledFonts(const InstalledFont* fonts, int count) {
    g_override = fonts;
    g_overrideCount = fonts ? std::max(count, 0) : 0;
}

}  // namespace plat
