// Effect tests: an 800 x 600 screen of a chosen depth, small objects whose
// pixels a test writes directly, and the back buffer read and written by
// surface value.
#pragma once
#include <cstdint>
#include <functional>
#include "draw_fixture.h"

class EffectTest : public DrawTest {
protected:
    // The screen at that windowed depth (16 is 5-6-5, 15 is 5-5-5, 32 is 8-8-8).
    void Open(int depth = 16) {
        OpenScreen(depth);
        depth_ = depth;
    }

    // A width x height object whose pixel (x, y) is value(x, y).
    int MakeObject(int width, int height, const std::function<std::uint32_t(int, int)>& value) {
        int object = elDraw::CreateObject(width, height, 1);
        EXPECT_GE(object, elDraw::FirstFreeObject);
        Write(elDraw::ObjectTable[object].Surface, width, height, value);
        return object;
    }

    void FillBack(std::uint32_t value) { elDraw::FillRect(0, 0, 800, 600, value); }

    void SetBack(int x, int y, std::uint32_t value) { Write(elDraw::BackBuffer, x, y, x + 1, y + 1, value); }

    std::uint32_t Back(int x, int y) { return drawtest::BackPixel(x, y); }

    // A pixel of the display's format from 5-bit channels (the low green bit
    // 0 on 5-6-5; 8-bit channels v * 255 / 31 on 32 bits).
    std::uint32_t Rgb5(int r, int g, int b) const {
        if (depth_ == 32) return (Eight(r) << 16) | (Eight(g) << 8) | Eight(b);
        if (depth_ == 15) return static_cast<std::uint32_t>((r << 10) | (g << 5) | b);
        return static_cast<std::uint32_t>((r << 11) | (g << 6) | b);
    }
    static std::uint32_t Eight(int v) { return static_cast<std::uint32_t>(v * 255 / 31); }

    int depth_ = 16;

private:
    static void Write(plat::Surface* s, int width, int height, const std::function<std::uint32_t(int, int)>& value) {
        plat::PixelFormat format{};
        plat::GetPixelFormat(s, &format);
        plat::LockedRect l{};
        ASSERT_EQ(plat::Lock(s, nullptr, plat::DDLOCK_WAIT, &l), plat::DD_OK);
        for (int y = 0; y < height; ++y) {
            auto* row = static_cast<std::uint8_t*>(l.bits) + y * l.pitch;
            for (int x = 0; x < width; ++x) {
                if (format.bitsPerPixel == 32)
                    reinterpret_cast<std::uint32_t*>(row)[x] = value(x, y);
                else
                    reinterpret_cast<std::uint16_t*>(row)[x] = static_cast<std::uint16_t>(value(x, y));
            }
        }
        plat::Unlock(s);
    }
    static void Write(plat::Surface* s, int left, int top, int right, int bottom, std::uint32_t value) {
        plat::PixelFormat format{};
        plat::GetPixelFormat(s, &format);
        plat::Rect r{left, top, right, bottom};
        plat::LockedRect l{};
        ASSERT_EQ(plat::Lock(s, &r, plat::DDLOCK_WAIT, &l), plat::DD_OK);
        if (format.bitsPerPixel == 32)
            *static_cast<std::uint32_t*>(l.bits) = value;
        else
            *static_cast<std::uint16_t*>(l.bits) = static_cast<std::uint16_t>(value);
        plat::Unlock(s);
    }
};
