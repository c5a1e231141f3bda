// Pictures from BMP files, and device contexts on display surfaces.
//
// A loaded Bitmap keeps its pixels as 0x00BBGGRR colours, top row first,
// whatever the file's depth. Getting a picture into a surface is: GetDC on the
// surface, StretchBlt the whole bitmap onto the whole surface (same size: a
// plain copy converted to the surface format), ReleaseDC, DeleteBitmap.
//
// Colours are 0x00BBGGRR. Writing one to a 16-bit surface keeps the top bits
// of each channel (magenta 0x00FF00FF is 0xF81F on 565, 0x7C1F on 555);
// reading gives the channel bits back with zero low bits, so a GetPixel /
// SetPixel round trip leaves the surface value unchanged.
#pragma once
#include <cstddef>
#include <cstdint>
#include "platform/display.h"

namespace plat {

struct Bitmap;          // opaque
struct DeviceContext;   // opaque

constexpr std::uint32_t CLR_INVALID = 0xFFFFFFFF;
constexpr std::uint32_t SRCCOPY = 0x00CC0020;
constexpr int BITSPIXEL = 12;   // GetDeviceCaps index

constexpr std::uint32_t Rgb(int r, int g, int b) {
    return static_cast<std::uint32_t>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}

// Reads a BMP by its Windows-style name (through plat::OpenFile): 1-, 4- and
// 8-bit palette pictures (also RLE8 and RLE4), 16-bit 555 and bit-field
// (565), 24- and 32-bit, bottom-up or top-down. A missing, truncated or
// malformed file gives null. A picture may declare at most 16384 pixels a
// side and 2^26 pixels, an uncompressed one no more rows than its bytes hold,
// an RLE one at most 255 pixels per byte of its runs; so no file makes us
// reserve memory its bytes cannot describe. Called by the picture load of
// elDraw::LoadObject.
Bitmap* LoadBitmapFile(const char* name);
// The same from bytes in memory (tests, the fuzzer, packs).
Bitmap* LoadBitmapMemory(const void* data, std::size_t size);
// Why the last load above failed, in words ("not found" is the system's
// "No such file or directory"). Called by the picture loaders for their line
// on standard error.
const char* BitmapError();
void DeleteBitmap(Bitmap* bitmap);
bool GetBitmapSize(const Bitmap* bitmap, int* width, int* height);
// 0x00BBGGRR, or CLR_INVALID outside the picture.
std::uint32_t BitmapPixel(const Bitmap* bitmap, int x, int y);

// A context on the whole surface. DDERR_SURFACELOST on a lost surface,
// DDERR_SURFACEBUSY while it is locked or already has a context. Lock on a
// surface with a context answers DDERR_SURFACEBUSY too. ReleaseDC of the
// primary presents it.
DdResult GetDC(Surface* surface, DeviceContext** out);
DdResult ReleaseDC(Surface* surface, DeviceContext* dc);

// CLR_INVALID outside the surface.
std::uint32_t GetPixel(DeviceContext* dc, int x, int y);
// Returns the colour actually stored (as GetPixel would read it), or
// CLR_INVALID outside the surface.
std::uint32_t SetPixel(DeviceContext* dc, int x, int y, std::uint32_t color);

// Copies (sx, sy, sw, sh) of the source onto (dx, dy, dw, dh) of the context,
// nearest neighbour. Only SRCCOPY; sizes must be positive. Parts outside
// either picture are skipped. Called by the picture load and by the stretched
// draws' fallback (surface to surface).
bool StretchBlt(DeviceContext* dst, int dx, int dy, int dw, int dh, const Bitmap* src, int sx,
                int sy, int sw, int sh, std::uint32_t rop);
bool StretchBlt(DeviceContext* dst, int dx, int dy, int dw, int dh, DeviceContext* src, int sx,
                int sy, int sw, int sh, std::uint32_t rop);

// BITSPIXEL: the surface's bits per pixel (16 for 555 too); 0 for others.
int GetDeviceCaps(DeviceContext* dc, int index);

}  // namespace plat
