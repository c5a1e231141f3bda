// Every fast path of the pixel loops against a plain loop over the same
// pixels: three formats, odd widths, keyed and opaque, fills, stretches,
// and copies within one surface.
#include <gtest/gtest.h>
#include <array>
#include <cstring>
#include <random>
#include <vector>
#include "platform/core/blit.h"
#include "platform/core/blit_paths.h"
#include "support/instruction_set_name.h"

using namespace plat::detail;

namespace {

struct Buffer {
    int width, height, bpp, pitch;
    std::vector<std::uint8_t> bytes;
    Buffer(int w, int h, int b, std::mt19937& rng, std::uint32_t key, int keyEvery)
        : width(w), height(h), bpp(b), pitch(w * b + 3 * b), bytes(static_cast<std::size_t>(pitch) * h) {
        for (auto& x : bytes) x = static_cast<std::uint8_t>(rng());
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (keyEvery && rng() % keyEvery == 0) Set(x, y, key);
    }
    std::uint8_t* At(int x, int y) { return bytes.data() + y * pitch + x * bpp; }
    std::uint32_t Get(int x, int y) const {
        std::uint32_t v = 0;
        std::memcpy(&v, bytes.data() + y * pitch + x * bpp, bpp);
        return v;
    }
    void Set(int x, int y, std::uint32_t v) { std::memcpy(At(x, y), &v, bpp); }
};

// 16-bit keys whose two bytes differ, and a 32-bit key with a non-zero top byte:
// a byte-wise or channel-wise compare would get them wrong.
constexpr struct Format {
    const char* name;
    int bpp;
    std::uint32_t key;
} kFormats[] = {{"565", 2, 0xF81F}, {"555", 2, 0x7C1F}, {"8888", 4, 0x00FF00FF}};

}  // namespace

// Every keyed path this processor has, against the same plain loop: the
// program takes only the widest one, so the others are forced here.
using BlitPaths = InstructionSetPaths<SetKeyedPath>;
RAPITUM_ON_EVERY_PATH(Keyed, BlitPaths);

TEST_P(BlitPaths, CopiesAndFillsMatchAPlainLoop) {
    std::mt19937 rng(7);
    for (const Format& f : kFormats) {
        // Around each vector width and twice it, and rows long enough for
        // several wide steps and a tail.
        for (int w : {1, 2, 3, 4, 7, 8, 9, 15, 16, 17, 31, 33, 64, 67, 100, 131}) {
            for (bool keyed : {false, true}) {
                SCOPED_TRACE(testing::Message() << f.name << " w=" << w << " keyed=" << keyed);
                const int h = 3;
                Buffer src(w, h, f.bpp, rng, f.key, 3);
                Buffer dst(w + 5, h + 2, f.bpp, rng, 0, 0);
                Buffer want = dst;
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x) {
                        const std::uint32_t p = src.Get(x, y);
                        if (!keyed || p != f.key) want.Set(x + 2, y + 1, p);
                    }
                if (keyed)
                    CopyPixelsKeyed(dst.At(2, 1), dst.pitch, src.At(0, 0), src.pitch, w, h, f.bpp, f.key);
                else
                    CopyPixels(dst.At(2, 1), dst.pitch, src.At(0, 0), src.pitch, w, h, f.bpp);
                ASSERT_EQ(dst.bytes, want.bytes);
            }
            for (std::uint32_t value : {0u, 0x1111u, 0x1234u, f.key}) {
                Buffer dst(w + 2, 2, f.bpp, rng, 0, 0);
                Buffer want = dst;
                for (int x = 0; x < w; ++x) want.Set(x + 1, 1, value);
                FillPixels(dst.At(1, 1), dst.pitch, w, 1, f.bpp, value);
                ASSERT_EQ(dst.bytes, want.bytes) << f.name << " fill w=" << w << " v=" << value;
            }
        }
    }
}

TEST_P(BlitPaths, CopiesWithinOneSurfaceActAsThroughATemporary) {
    std::mt19937 rng(11);
    for (const Format& f : kFormats) {
        // Shifts in every direction, including within a row by less than a vector.
        for (int dx : {-9, -1, 0, 1, 3, 9}) {
            for (int dy : {-2, 0, 1}) {
                for (bool keyed : {false, true}) {
                    if (dx == 0 && dy == 0) continue;
                    SCOPED_TRACE(testing::Message() << f.name << " d=" << dx << "," << dy << " keyed=" << keyed);
                    Buffer buf(80, 8, f.bpp, rng, f.key, 4);
                    Buffer want = buf;
                    const Buffer before = buf;
                    const int w = 45, h = 4, sx = 10, sy = 2;   // a wide step and a tail
                    for (int y = 0; y < h; ++y)
                        for (int x = 0; x < w; ++x) {
                            const std::uint32_t p = before.Get(sx + x, sy + y);
                            if (!keyed || p != f.key) want.Set(sx + dx + x, sy + dy + y, p);
                        }
                    if (keyed)
                        CopyPixelsKeyed(buf.At(sx + dx, sy + dy), buf.pitch, buf.At(sx, sy), buf.pitch, w, h,
                                        f.bpp, f.key);
                    else
                        CopyPixels(buf.At(sx + dx, sy + dy), buf.pitch, buf.At(sx, sy), buf.pitch, w, h, f.bpp);
                    ASSERT_EQ(buf.bytes, want.bytes);
                }
            }
        }
    }
}

TEST(BlitReference, StretchMatchesAPlainLoopIncludingClippedWindows) {
    std::mt19937 rng(5);
    for (const Format& f : kFormats) {
        for (auto [sw, sh, dw, dh] : {std::array{3, 2, 7, 5}, std::array{17, 9, 5, 4}, std::array{64, 64, 64, 64},
                                      std::array{1, 1, 9, 3}, std::array{33, 7, 100, 13}}) {
            for (bool keyed : {false, true}) {
                // The whole destination, and a window that starts inside it.
                for (auto [x0, y0] : {std::array{0, 0}, std::array{dw / 3, dh / 2}}) {
                    SCOPED_TRACE(testing::Message() << f.name << " " << sw << "x" << sh << "->" << dw << "x" << dh
                                                    << " from " << x0 << "," << y0 << " keyed=" << keyed);
                    Buffer src(sw, sh, f.bpp, rng, f.key, 3);
                    Buffer dst(dw, dh, f.bpp, rng, 0, 0);
                    Buffer want = dst;
                    for (int y = y0; y < dh; ++y)
                        for (int x = x0; x < dw; ++x) {
                            const std::uint32_t p = src.Get(x * sw / dw, y * sh / dh);
                            if (!keyed || p != f.key) want.Set(x, y, p);
                        }
                    const StretchWindow win{dw, dh, x0, y0, dw - x0, dh - y0};
                    StretchPixels(dst.At(x0, y0), dst.pitch, win, src.At(0, 0), src.pitch, sw, sh, f.bpp, keyed,
                                  f.key);
                    ASSERT_EQ(dst.bytes, want.bytes);
                }
            }
        }
    }
}
