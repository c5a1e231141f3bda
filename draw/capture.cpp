// The screen capture: the back buffer's top-left corner as a 24-bit
// bottom-up BMP whose pixels start at byte 58 (the information header is
// followed by four zero bytes).
#include <cerrno>
#include <cstdio>
#include <cstring>
#include "draw/display.h"
#include "platform/display.h"
#include "draw/primitives.h"
#include "platform/paths.h"
#include "platform/whole_file.h"
#include "system/errors.h"
#include "system/program_path.h"

namespace elDraw {
namespace {

constexpr int kHeaderSize = 58;
constexpr int kMaxWidth = 16384;   // the widest surface the display makes

std::uint8_t g_row[3 * kMaxWidth + 3];

void Put16(std::uint8_t* at, std::uint32_t v) {
    at[0] = static_cast<std::uint8_t>(v);
    at[1] = static_cast<std::uint8_t>(v >> 8);
}
void Put32(std::uint8_t* at, std::uint32_t v) {
    Put16(at, v);
    Put16(at + 2, v >> 16);
}

void FillHeader(std::uint8_t (&h)[kHeaderSize], int width, int height, std::uint32_t rowSize) {
    std::memset(h, 0, sizeof h);
    h[0] = 'B';
    h[1] = 'M';
    Put32(h + 2, kHeaderSize + rowSize * static_cast<std::uint32_t>(height));
    Put32(h + 10, kHeaderSize);
    Put32(h + 14, 40);
    Put32(h + 18, static_cast<std::uint32_t>(width));
    Put32(h + 22, static_cast<std::uint32_t>(height));
    Put16(h + 26, 1);
    Put16(h + 28, 24);
    // The pixel bytes without the row padding, as the format has always stored it.
    Put32(h + 34, static_cast<std::uint32_t>(width) * static_cast<std::uint32_t>(height) * 3);
    Put32(h + 38, 2834);
    Put32(h + 42, 2834);
}

// One channel of a 16-bit pixel as 5 bits (a 6-bit green loses its low bit).
std::uint8_t Split5(std::uint32_t pixel, const ChannelFormat& c) {
    return static_cast<std::uint8_t>((pixel & c.Mask) >> c.Shift5 << 3);
}

// Blue, green, red of one row, then zeros up to the row size.
void RowBytes(const std::uint8_t* row, int width, int bytesPerPixel, std::uint32_t rowSize) {
    const ChannelFormat* c = PixelFormatInfo.Channel;
    for (int x = 0; x < width; ++x) {
        std::uint8_t* out = g_row + 3 * x;
        if (bytesPerPixel == 2) {
            std::uint16_t p;
            std::memcpy(&p, row + 2 * x, 2);
            out[0] = Split5(p, c[BlueChannel]);
            out[1] = Split5(p, c[GreenChannel]);
            out[2] = Split5(p, c[RedChannel]);
        } else {
            std::uint32_t p;
            std::memcpy(&p, row + 4 * x, 4);
            out[0] = static_cast<std::uint8_t>(p >> c[BlueChannel].Shift);
            out[1] = static_cast<std::uint8_t>(p >> c[GreenChannel].Shift);
            out[2] = static_cast<std::uint8_t>(p >> c[RedChannel].Shift);
        }
    }
    std::memset(g_row + 3 * width, 0, rowSize - 3 * static_cast<std::uint32_t>(width));
}

bool WriteCapture(std::FILE* f, const plat::LockedRect& locked, int width, int height, int bytesPerPixel) {
    const std::uint32_t rowSize = (3 * static_cast<std::uint32_t>(width) + 3) & ~3u;
    std::uint8_t header[kHeaderSize];
    FillHeader(header, width, height, rowSize);
    if (std::fwrite(header, 1, sizeof header, f) != sizeof header) return false;
    for (int y = height - 1; y >= 0; --y) {
        RowBytes(static_cast<const std::uint8_t*>(locked.bits) + static_cast<std::ptrdiff_t>(y) * locked.pitch, width,
                 bytesPerPixel, rowSize);
        if (std::fwrite(g_row, 1, rowSize, f) != rowSize) return false;
    }
    return true;
}

}  // namespace

int SaveScreen(const char* name, int width, int height) {
    int bufferW = 0, bufferH = 0;
    if (!BackBuffer || plat::GetSurfaceSize(BackBuffer, &bufferW, &bufferH) != plat::DD_OK) return 0;
    // Pixels beyond the back buffer do not exist: such a region is refused
    // rather than read past the surface.
    if (width <= 0 || height <= 0 || width > bufferW || height > bufferH || width > kMaxWidth) {
        elSystem::ReportFile(name, "the capture region is empty or larger than the screen");
        return 0;
    }
    plat::PixelFormat format{};
    plat::GetPixelFormat(BackBuffer, &format);
    plat::LockedRect locked{};
    if (plat::Lock(BackBuffer, nullptr, plat::DDLOCK_WAIT, &locked) != plat::DD_OK) return 0;
    const int depth = DisplayDepth();
    int result = 1;
    // Other depths have no capture; a back buffer not of the display's depth is not read as one.
    if ((depth == 16 || depth == 32) && format.bitsPerPixel == depth) {
        char path[512];
        plat::WholeFile out;
        const bool named = elSystem::WritePath(name, 0, path, sizeof path);
        std::FILE* f = named ? plat::BeginNamedWholeFile(&out, path) : nullptr;
        int reason = named ? errno : ENAMETOOLONG;
        bool written = f && WriteCapture(f, locked, width, height, depth / 8);
        if (f && !written) {
            reason = out.error ? out.error : EIO;
            plat::DiscardWholeFile(&out);
        } else if (f && !plat::CommitWholeFile(&out)) {
            reason = errno;
            written = false;
        }
        if (!written) {
            elSystem::ReportFile(named ? path : name, "cannot write the capture: %s", std::strerror(reason));
            result = 0;
        }
    }
    plat::Unlock(BackBuffer);
    return result;
}

}  // namespace elDraw
