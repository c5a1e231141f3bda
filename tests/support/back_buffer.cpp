// Reading back-buffer pixels in tests.
#include "support/back_buffer.h"
#include <gtest/gtest.h>
#include <cstring>
#include "draw/display.h"

std::uint32_t BackBufferValue(int x, int y, plat::PixelFormat* format) {
    plat::LockedRect locked{};
    if (plat::Lock(elDraw::BackBuffer, nullptr, plat::DDLOCK_WAIT, &locked) != plat::DD_OK) {
        ADD_FAILURE() << "cannot lock the back buffer";
        return 0;
    }
    plat::PixelFormat f{};
    plat::GetPixelFormat(elDraw::BackBuffer, &f);
    if (format) *format = f;
    // The pitch is in bytes, so the row is found on a byte pointer before the pixel offset is
    // added.
    const auto* row = static_cast<const std::uint8_t*>(locked.bits) + static_cast<std::ptrdiff_t>(y) * locked.pitch;
    std::uint32_t value = 0;
    // A 16-bit pixel fills only two bytes of `value`, which starts at zero so that the other two
    // stay clear.
    std::memcpy(&value, row + static_cast<std::ptrdiff_t>(x) * (f.bitsPerPixel / 8), f.bitsPerPixel == 32 ? 4 : 2);
    plat::Unlock(elDraw::BackBuffer);
    return value;
}
