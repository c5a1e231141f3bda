// The cache of whole crisp lines, drawn again without FreeType.
#include <algorithm>
#include <bit>
#include <cstring>
#include <iterator>
#include "platform/core/font_internal.h"

// The program writes the same few lines every frame, so a line of crisp,
// upright text is kept as the pixels it leaves: spans of a row, copied (an
// opaque cell with its ink) or filled with the text colour (transparent).
// Every pixel such a line writes is the text or the background colour
// whatever lies under it, so the kept spans are exactly what the glyphs
// would paint. A line is kept from its second use on, so values that change
// every frame do not push the steady lines out. Entries and their bytes
// live in fixed rings; the oldest goes first when either is full.
namespace plat::detail {
namespace {

constexpr int kEntries = 512;
constexpr int kBuckets = 1024;                      // a power of two
constexpr int kSeen = 1024;                         // a power of two
constexpr std::uint32_t kRingBytes = 1u << 20;
constexpr int kBoxPixels = 1 << 16;                 // larger lines are painted glyph by glyph
constexpr std::size_t kLineGlyphs = 260;

struct Key {
    std::uint32_t generation, textColor, backColor, redMask, greenMask, blueMask, bytesPerPixel, opaque,
        textBytes;
    bool operator==(const Key&) const = default;
};

// One row's run of written pixels, from the line's origin.
struct Span {
    std::int16_t dx, dy;
    std::uint16_t length;
};

struct Entry {
    Key key;
    std::uint64_t hash;
    std::uint32_t offset, size;       // the entry's bytes in the ring: text, spans, pixels
    std::uint32_t spansAt, pixelsAt;  // within the ring
    std::uint32_t spanCount;
    std::uint32_t inkPixel;
    bool solid;                       // every span is the ink pixel: filled, no pixels kept
    int next;                         // the bucket's chain, -1 at its end
};

Entry g_entries[kEntries];
int g_oldest = 0, g_count = 0;
int g_buckets[kBuckets];
bool g_bucketsReady = false;
std::uint64_t g_seen[kSeen];
alignas(8) std::uint8_t g_ring[kRingBytes];
std::uint32_t g_tail = 0;   // where the next entry's bytes go
bool g_enabled = true;

// Which pixel of the box a line writes: nothing, the background, the ink.
enum : std::uint8_t { kNone, kBack, kInk };
std::uint8_t g_box[kBoxPixels];

struct Placed {
    Glyph glyph;
    int x, y;   // the bitmap's top-left corner from the line's origin
};
Placed g_placed[kLineGlyphs];

// The text a word at a time with the key folded into two words; the entry
// holds the whole key and text for the comparison.
std::uint64_t HashOf(const Key& key, const char* text) {
    constexpr std::uint64_t kMul = 0x9E3779B97F4A7C15ull;
    std::uint64_t h = (key.generation | std::uint64_t{key.textColor} << 32) * kMul;
    h ^= (key.backColor ^ key.redMask ^ key.greenMask << 3 ^ key.blueMask << 7) |
         std::uint64_t{key.bytesPerPixel << 1 | key.opaque} << 32 | std::uint64_t{key.textBytes} << 40;
    // Whole words, then the last bytes as one word (overlapping what came
    // before), never a read past the text, which is never empty here.
    const std::size_t n = key.textBytes;
    auto load = [text](std::size_t at, auto word) {
        std::memcpy(&word, text + at, sizeof word);
        return static_cast<std::uint64_t>(word);
    };
    for (std::size_t i = 0; i + 8 < n; i += 8) h = (h ^ load(i, std::uint64_t{})) * kMul;
    std::uint64_t last = n >= 8 ? load(n - 8, std::uint64_t{})
                         : n >= 4 ? load(0, std::uint32_t{}) | load(n - 4, std::uint32_t{}) << 32
                                  : load(0, std::uint8_t{}) | load(n / 2, std::uint8_t{}) << 8 | load(n - 1, std::uint8_t{}) << 16;
    h = (h ^ last) * kMul;
    return h ^ (h >> 31);
}

void ResetBuckets() {
    std::fill(std::begin(g_buckets), std::end(g_buckets), -1);
    g_bucketsReady = true;
}

int& BucketOf(std::uint64_t hash) { return g_buckets[hash & (kBuckets - 1)]; }

void EvictOldest() {
    Entry& e = g_entries[g_oldest];
    for (int* link = &BucketOf(e.hash); *link >= 0; link = &g_entries[*link].next) {
        if (*link == g_oldest) {
            *link = e.next;
            break;
        }
    }
    g_oldest = (g_oldest + 1) % kEntries;
    --g_count;
}

// Room for `size` bytes in the ring, the oldest entries given up for it.
std::uint32_t Allocate(std::uint32_t size) {
    if (g_count == kEntries) EvictOldest();
    for (;;) {
        if (g_count == 0) {
            g_tail = 0;
            return 0;
        }
        std::uint32_t oldest = g_entries[g_oldest].offset;
        if (oldest >= g_tail) {   // the oldest lies ahead: the gap up to it is free
            if (g_tail + size <= oldest) return g_tail;
            EvictOldest();
        } else {                  // free to the end, then from the start
            if (g_tail + size <= kRingBytes) return g_tail;
            g_tail = 0;
        }
    }
}

Entry* Find(const Key& key, std::uint64_t hash, const char* text) {
    if (!g_bucketsReady) ResetBuckets();
    for (int i = BucketOf(hash); i >= 0; i = g_entries[i].next) {
        Entry& e = g_entries[i];
        if (e.hash == hash && e.key == key && std::memcmp(g_ring + e.offset, text, key.textBytes) == 0) return &e;
    }
    return nullptr;
}

// Second sighting of a line, as far as a small table of hashes tells.
bool SeenBefore(std::uint64_t hash) {
    std::uint64_t& slot = g_seen[(hash >> 20) & (kSeen - 1)];
    if (slot == hash) return true;
    slot = hash;
    return false;
}

std::uint32_t AlignUp(std::uint32_t n) { return (n + 7) & ~7u; }

void Mark(int boxLeft, int boxTop, int boxWidth, Rect r, std::uint8_t what) {
    for (int y = r.top; y < r.bottom; ++y)
        std::fill_n(g_box + (y - boxTop) * boxWidth + (r.left - boxLeft), r.right - r.left, what);
}

void MarkGlyph(int boxLeft, int boxTop, int boxWidth, const Placed& p) {
    const Glyph& g = p.glyph;
    const std::uint8_t* pixels = GlyphPixels(g);
    for (int row = 0; row < g.height; ++row) {
        std::uint8_t* out = g_box + (p.y + row - boxTop) * boxWidth + (p.x - boxLeft);
        if (g.rowMasks) {
            std::uint64_t bits;
            std::memcpy(&bits, pixels + row * 8, 8);
            for (; bits; bits &= bits - 1) out[std::countr_zero(bits)] = kInk;
        } else {
            const std::uint8_t* cov = pixels + row * g.width;
            for (int col = 0; col < g.width; ++col)
                if (cov[col] >= 128) out[col] = kInk;
        }
    }
}

Rect Union(const Rect& a, const Rect& b) {
    if (a.left >= a.right || a.top >= a.bottom) return b;
    if (b.left >= b.right || b.top >= b.bottom) return a;
    return Rect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

// Lays the line out as the glyph painter would and keeps what it writes.
// None when the line does not fit the tables (the caller paints it).
Entry* Build(const PixelTarget& target, const TextState& state, Font* font, const Key& key, std::uint64_t hash,
             const char* text) {
    const Font& f = *font;
    const std::uint32_t epoch = GlyphCacheEpoch();
    std::size_t count = 0;
    int width = 0;
    for (std::size_t i = 0; i < key.textBytes;) {
        DecodedChar c = DecodeCp932(text + i, key.textBytes - i);
        i += static_cast<std::size_t>(c.bytes);
        const Glyph* g = GlyphFor(font, c.codePoint);
        if (!g) continue;
        if (count == kLineGlyphs) return nullptr;
        g_placed[count++] = Placed{*g, width + g->left, f.ascent - g->top};
        width += g->advance;
    }
    // A cache that started over has reused the first glyphs' pixels.
    if (GlyphCacheEpoch() != epoch) return nullptr;
    Rect box{0, 0, 0, 0};
    const Rect cell{0, 0, width, f.cellHeight};
    if (key.opaque && width > 0) box = cell;
    for (std::size_t n = 0; n < count; ++n) {
        const Placed& p = g_placed[n];
        box = Union(box, Rect{p.x, p.y, p.x + p.glyph.width, p.y + p.glyph.height});
    }
    const Rect underline{0, f.underlineTop, width, f.underlineTop + f.underlineThickness};
    const Rect strike{0, f.strikeTop, width, f.strikeTop + f.strikeThickness};
    if (f.logFont.underline) box = Union(box, underline);
    if (f.logFont.strikeOut) box = Union(box, strike);
    const int boxW = std::max(0, box.right - box.left), boxH = std::max(0, box.bottom - box.top);
    if (box.left < INT16_MIN || box.top < INT16_MIN || box.right > INT16_MAX || box.bottom > INT16_MAX ||
        static_cast<long long>(boxW) * boxH > kBoxPixels)
        return nullptr;

    std::fill_n(g_box, boxW * boxH, kNone);
    if (key.opaque && width > 0) Mark(box.left, box.top, boxW, cell, kBack);
    for (std::size_t n = 0; n < count; ++n) MarkGlyph(box.left, box.top, boxW, g_placed[n]);
    if (width > 0 && f.logFont.underline) Mark(box.left, box.top, boxW, underline, kInk);
    if (width > 0 && f.logFont.strikeOut) Mark(box.left, box.top, boxW, strike, kInk);

    std::uint32_t spans = 0, pixels = 0;
    for (int i = 0; i < boxW * boxH; ++i) {
        if (g_box[i] == kNone) continue;
        pixels++;
        if (i % boxW == 0 || g_box[i - 1] == kNone) spans++;
    }
    const bool solid = !key.opaque;
    const std::uint32_t spansAt = AlignUp(key.textBytes);
    const std::uint32_t pixelsAt = AlignUp(spansAt + spans * static_cast<std::uint32_t>(sizeof(Span)));
    const std::uint32_t size = std::max(8u, solid ? pixelsAt : AlignUp(pixelsAt + pixels * key.bytesPerPixel));
    if (size > kRingBytes / 4) return nullptr;

    const std::uint32_t offset = Allocate(size);
    const int index = (g_oldest + g_count) % kEntries;
    Entry& e = g_entries[index];
    const std::uint32_t ink = MakePainter(target, target.clip, state.textColor, false).pixel;
    const std::uint32_t back = MakePainter(target, target.clip, state.backColor, false).pixel;
    e = Entry{key, hash, offset, size, offset + spansAt, offset + pixelsAt, spans, ink, solid, BucketOf(hash)};
    std::memcpy(g_ring + offset, text, key.textBytes);
    std::uint8_t* span = g_ring + e.spansAt;
    std::uint8_t* out = g_ring + e.pixelsAt;
    for (int y = 0; y < boxH; ++y) {
        const std::uint8_t* row = g_box + y * boxW;
        for (int x = 0; x < boxW;) {
            if (row[x] == kNone) {
                ++x;
                continue;
            }
            const int start = x;
            for (; x < boxW && row[x] != kNone; ++x) {
                if (solid) continue;
                std::uint32_t v = row[x] == kInk ? ink : back;
                std::memcpy(out, &v, key.bytesPerPixel);   // little-endian surfaces
                out += key.bytesPerPixel;
            }
            const Span kept{static_cast<std::int16_t>(box.left + start), static_cast<std::int16_t>(box.top + y),
                            static_cast<std::uint16_t>(x - start)};
            std::memcpy(span, &kept, sizeof kept);
            span += sizeof kept;
        }
    }
    BucketOf(hash) = index;
    ++g_count;
    g_tail = offset + size;
    return &e;
}

template <int Bpp>
void FillSpan(std::uint8_t* dst, int n, std::uint32_t pixel) {
    if constexpr (Bpp == 2) {
        const std::uint16_t v = static_cast<std::uint16_t>(pixel);
        for (int i = 0; i < n; ++i) std::memcpy(dst + i * 2, &v, 2);
    } else {
        for (int i = 0; i < n; ++i) std::memcpy(dst + i * Bpp, &pixel, Bpp);
    }
}

template <int Bpp>
void Paint(const PixelTarget& t, const Rect& clip, const Entry& e, long x, long y) {
    const std::uint8_t* spans = g_ring + e.spansAt;
    const std::uint8_t* src = g_ring + e.pixelsAt;
    long minX = clip.right, maxX = clip.left, minY = clip.bottom, maxY = clip.top;
    for (const std::uint8_t* end = spans + e.spanCount * sizeof(Span); spans < end; spans += sizeof(Span)) {
        Span span;
        std::memcpy(&span, spans, sizeof span);
        const long left = x + span.dx, py = y + span.dy;
        const std::uint8_t* from = src;
        if (!e.solid) src += span.length * Bpp;
        if (py < clip.top || py >= clip.bottom) continue;
        const long a = std::max<long>(left, clip.left), b = std::min<long>(left + span.length, clip.right);
        if (a >= b) continue;
        minX = std::min(minX, a), maxX = std::max(maxX, b);
        minY = std::min(minY, py), maxY = std::max(maxY, py + 1);
        std::uint8_t* dst = static_cast<std::uint8_t*>(t.pixels) + py * t.pitch + a * Bpp;
        if (e.solid) FillSpan<Bpp>(dst, static_cast<int>(b - a), e.inkPixel);
        else std::memcpy(dst, from + (a - left) * Bpp, static_cast<std::size_t>(b - a) * Bpp);
    }
    if (minX < maxX)
        Touched(Rect{static_cast<int>(minX), static_cast<int>(minY), static_cast<int>(maxX), static_cast<int>(maxY)});
}

}  // namespace

bool DrawCachedLine(const PixelTarget& target, const Rect& clip, const TextState& state, Font* font, int x, int y,
                    const char* text, std::size_t length) {
    // Blended edges depend on what lies under them; turned lines are rare.
    if (!g_enabled || !font->mono || font->rotated || length == 0 || length > kRingBytes / 8) return false;
    const bool opaque = state.backMode == OPAQUE;
    const Key key{font->generation,
                  state.textColor,
                  opaque ? state.backColor : 0,
                  target.redMask,
                  target.greenMask,
                  target.blueMask,
                  static_cast<std::uint32_t>(target.bytesPerPixel),
                  opaque,
                  static_cast<std::uint32_t>(length)};
    const std::uint64_t hash = HashOf(key, text);
    const Entry* e = Find(key, hash, text);
    if (!e) {
        if (!SeenBefore(hash)) return false;
        e = Build(target, state, font, key, hash, text);
        if (!e) return false;
    }
    switch (target.bytesPerPixel) {
        case 2: Paint<2>(target, clip, *e, x, y); break;
        case 3: Paint<3>(target, clip, *e, x, y); break;
        case 4: Paint<4>(target, clip, *e, x, y); break;
        default: return false;
    }
    return true;
}

void ClearLineCache() {
    g_oldest = g_count = 0;
    g_tail = 0;
    ResetBuckets();
    std::fill(std::begin(g_seen), std::end(g_seen), 0);
}

void SetLineCacheEnabled(bool on) { g_enabled = on; }

int LineCacheCount() { return g_count; }

}  // namespace plat::detail
