// The display: a device, the screen surfaces and sprites, and the blitter.
//
// The framework was written against a display layer of devices, surfaces and
// result codes; this service keeps that shape so its set-up steps, blits and
// loss handling read as written. Everything is synchronous: a blit has
// finished when it returns, so the wait flags are accepted and change nothing
// (DDERR_WASSTILLDRAWING only appears through the headless busy hook).
//
// Surfaces of one device share its pixel format (RGB565, RGB555 or XRGB8888),
// chosen by the windowed depth setting or by SetDisplayMode in full screen.
// The primary surface stands for the screen: its coordinates are screen
// coordinates, but only the main window's client area is kept and shown, so a
// Blt onto it is limited to the visible part of the client (with or without a
// clipper). One Blt or BltFast onto the primary is one present to the window.
//
// Rectangles are plat::Rect with right and bottom exclusive. A rectangle that
// is empty, inverted, or not inside its surface draws nothing and answers
// DDERR_INVALIDRECT (Blt clips its destination only through a clipper).
//
// Loss: a surface can be lost (the renderer's device or targets were reset,
// or the headless loss hook). Every blit, lock or device context that touches
// a lost surface answers DDERR_SURFACELOST until Restore; a restored surface
// has undefined contents.
#pragma once
#include <cstdint>
#include "platform/types.h"

namespace plat {

using DdResult = std::int32_t;

// Result codes.
constexpr DdResult DD_OK = 0;
constexpr DdResult DDERR_GENERIC = static_cast<DdResult>(0x80004005);
constexpr DdResult DDERR_UNSUPPORTED = static_cast<DdResult>(0x80004001);
constexpr DdResult DDERR_INVALIDPARAMS = static_cast<DdResult>(0x80070057);
constexpr DdResult DDERR_OUTOFMEMORY = static_cast<DdResult>(0x8007000E);
constexpr DdResult DDERR_INVALIDMODE = static_cast<DdResult>(0x88760078);
constexpr DdResult DDERR_INVALIDRECT = static_cast<DdResult>(0x88760096);
constexpr DdResult DDERR_INVALIDPIXELFORMAT = static_cast<DdResult>(0x88760091);
constexpr DdResult DDERR_NOCOLORKEY = static_cast<DdResult>(0x887600D7);
constexpr DdResult DDERR_NOTLOCKED = static_cast<DdResult>(0x88760248);
constexpr DdResult DDERR_SURFACEBUSY = static_cast<DdResult>(0x887601AE);
constexpr DdResult DDERR_SURFACELOST = static_cast<DdResult>(0x887601C2);
constexpr DdResult DDERR_WASSTILLDRAWING = static_cast<DdResult>(0x8876021C);
constexpr DdResult DDERR_NOEXCLUSIVEMODE = static_cast<DdResult>(0x887600E1);

// Device capabilities (DeviceCaps::caps) and surface capabilities.
constexpr std::uint32_t DDCAPS_3D = 0x00000001;
constexpr std::uint32_t DDCAPS_BLT = 0x00000040;
constexpr std::uint32_t DDCAPS_BLTSTRETCH = 0x00000200;
constexpr std::uint32_t DDCAPS_COLORKEY = 0x00400000;
constexpr std::uint32_t DDSCAPS_OFFSCREENPLAIN = 0x00000040;
constexpr std::uint32_t DDSCAPS_PRIMARYSURFACE = 0x00000200;
constexpr std::uint32_t DDSCAPS_SYSTEMMEMORY = 0x00000800;
constexpr std::uint32_t DDSCAPS_TEXTURE = 0x00001000;
constexpr std::uint32_t DDSCAPS_VIDEOMEMORY = 0x00004000;

// Cooperative levels.
constexpr std::uint32_t DDSCL_FULLSCREEN = 0x00000001;
constexpr std::uint32_t DDSCL_ALLOWREBOOT = 0x00000002;
constexpr std::uint32_t DDSCL_NORMAL = 0x00000008;
constexpr std::uint32_t DDSCL_EXCLUSIVE = 0x00000010;

// BltFast flags.
constexpr std::uint32_t DDBLTFAST_NOCOLORKEY = 0x00000000;
constexpr std::uint32_t DDBLTFAST_SRCCOLORKEY = 0x00000001;
constexpr std::uint32_t DDBLTFAST_WAIT = 0x00000010;
// Blt flags.
constexpr std::uint32_t DDBLT_COLORFILL = 0x00000400;
constexpr std::uint32_t DDBLT_KEYSRC = 0x00008000;
constexpr std::uint32_t DDBLT_WAIT = 0x01000000;
// Lock flags.
constexpr std::uint32_t DDLOCK_WAIT = 0x00000001;
// The caller writes every pixel of the locked rectangle and reads none: a
// lock of the whole image then keeps whatever the memory held (another
// surface's old pixels, say) instead of clearing it first.
constexpr std::uint32_t DDLOCK_WRITEONLY = 0x00000020;
// Colour-key kinds; the source key is the one the blitter uses.
constexpr std::uint32_t DDCKEY_SRCBLT = 0x00000008;
// Vertical-blank waits.
constexpr std::uint32_t DDWAITVB_BLOCKBEGIN = 0x00000001;

struct DisplayDevice;   // opaque; 0..1 per process in practice
struct Surface;         // opaque
struct Clipper;         // opaque

struct DeviceCaps {
    std::uint32_t caps;          // DDCAPS_*
    std::uint32_t surfaceCaps;   // DDSCAPS_* the device can make
};

// Channel masks and size of a pixel; 565 is 0xF800/0x07E0/0x001F, 555 is
// 0x7C00/0x03E0/0x001F (16 bits), XRGB8888 is 0xFF0000/0xFF00/0xFF (32 bits).
struct PixelFormat {
    int bitsPerPixel;
    std::uint32_t redMask, greenMask, blueMask;
};

struct SurfaceDesc {
    std::uint32_t caps;   // DDSCAPS_PRIMARYSURFACE, or DDSCAPS_OFFSCREENPLAIN [| SYSTEMMEMORY]
    int width, height;    // ignored for the primary
};

struct LockedRect {
    void* bits;     // first pixel of the locked rectangle
    int pitch;      // bytes from one row to the next
    int width, height;
};

// --- The windowed depth (a setting of this layer) -------------------------

// 16 (RGB565, the default), 15 (RGB555, for tests) or 32 (XRGB8888); the
// environment variable RAPITUM_DEPTH (16, 15/555, 32) sets it at start.
// Called by tests and main before the device is created; false for others.
bool SetWindowedDepth(int depth);
int WindowedDepth();
// Bits per pixel of the display as a device context reports it (15 reads
// 16): the full-screen mode's while one is set. Called by elDraw::DisplayDepth.
int DisplayBitsPerPixel();

// --- The device --------------------------------------------------------------

// Calls fn once per device, the primary display first, until it answers
// false. The id passed is what CreateDevice takes. Called by elDraw::Screen.
using DeviceEnumFn = bool (*)(int deviceId, const char* description, void* context);
DdResult EnumerateDevices(DeviceEnumFn fn, void* context);
// deviceId -1 is the default device. Called by elDraw::Screen.
DdResult CreateDevice(int deviceId, DisplayDevice** out);
void ReleaseDevice(DisplayDevice* device);
// Hardware and emulation capabilities; either pointer may be null. Every
// device can stretch; DDCAPS_3D with DDSCAPS_TEXTURE marks the accelerated one.
DdResult GetCaps(DisplayDevice* device, DeviceCaps* hardware, DeviceCaps* emulation);
// DDSCL_NORMAL (windowed) or DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE [| ALLOWREBOOT].
DdResult SetCooperativeLevel(DisplayDevice* device, WindowHandle window, std::uint32_t flags);
// Full screen only (needs the exclusive level): the window fills the screen
// and shows width x height scaled; bpp 16 or 32, anything else (or a depth
// refused through the headless hook) answers DDERR_INVALIDMODE.
DdResult SetDisplayMode(DisplayDevice* device, int width, int height, int bpp);
DdResult RestoreDisplayMode(DisplayDevice* device);
// Returns at the start of the next vertical blank. Called by elDraw::Flip.
// On the SDL backend the present that follows the wait goes out with the
// renderer's vertical sync instead, so the picture changes between refreshes.
DdResult WaitForVerticalBlank(DisplayDevice* device, std::uint32_t flags);
// Whether the last present onto the primary went out in step with the
// display's refresh. Called by tests of the pacing switch.
bool PresentedOnRefresh();
// Makes message boxes visible over a full-screen display; called by the
// error reporter before its box.
DdResult FlipToGDISurface(DisplayDevice* device);

// --- Surfaces ----------------------------------------------------------------

// Fails with DDERR_INVALIDPARAMS for a size below 1 or above 16384, and for a
// second primary. Called by elDraw::Screen, LoadObject, CreateObject.
DdResult CreateSurface(DisplayDevice* device, const SurfaceDesc& desc, Surface** out);
void ReleaseSurface(Surface* surface);
DdResult GetPixelFormat(Surface* surface, PixelFormat* out);
// Width and height (the screen's for the primary).
DdResult GetSurfaceSize(Surface* surface, int* width, int* height);

// rect null locks the whole surface; on the primary the lock is of its kept
// client image, in client coordinates. Without DDLOCK_WAIT a lock may answer
// DDERR_WASSTILLDRAWING (headless busy hook). Unlocking the primary presents it.
DdResult Lock(Surface* surface, const Rect* rect, std::uint32_t flags, LockedRect* out);
DdResult Unlock(Surface* surface);

// DDCKEY_SRCBLT only; the key is one surface value (high is kept for the
// record) compared with the whole pixel.
DdResult SetColorKey(Surface* surface, std::uint32_t which, std::uint32_t low, std::uint32_t high);
// DDERR_NOCOLORKEY when the surface has none.
DdResult GetColorKey(Surface* surface, std::uint32_t which, std::uint32_t* low, std::uint32_t* high);

// Copies srcRect (null: the whole source) of src to (x, y) of dst, keyed with
// DDBLTFAST_SRCCOLORKEY. No clipping: both rectangles must lie inside their
// surfaces. Called by elDraw::Draw and its variants (after their own clip).
DdResult BltFast(Surface* dst, int x, int y, Surface* src, const Rect* srcRect,
                 std::uint32_t flags);
// Copies srcRect of src onto dstRect of dst (null: whole surface), scaled by
// nearest neighbour when the sizes differ; DDBLT_KEYSRC keys it; with
// DDBLT_COLORFILL src is ignored and dstRect is filled with fillValue (a
// surface value). A clipper on dst clips the destination. Called by the
// stretched draws, the fills and elDraw::Flip.
DdResult Blt(Surface* dst, const Rect* dstRect, Surface* src, const Rect* srcRect,
             std::uint32_t flags, std::uint32_t fillValue);

// DD_OK, or DDERR_SURFACELOST when the surface must be restored.
DdResult IsLost(Surface* surface);
// Gives a lost surface its memory back (contents undefined).
DdResult Restore(Surface* surface);
// A value that changes whenever the surface's pixels may change (a lock, a
// device context, a Blt or BltFast onto it, loss, restore) and that no other
// surface ever has, so an equal value means the pixels are as they were.
std::uint64_t WriteStamp(Surface* surface);

// The calls a headless test can make fail (plat::headless::FailDisplayCall).
enum class DisplayCall {
    CreateDevice, SetCooperativeLevel, SetDisplayMode, CreatePrimary, CreateSurface,
    CreateClipper, SetClipperWindow, SetClipper, GetPixelFormat, Lock, GetDC, Count
};

// --- The clipper --------------------------------------------------------------

DdResult CreateClipper(DisplayDevice* device, Clipper** out);
void ReleaseClipper(Clipper* clipper);
// Blts onto a surface with this clipper stay inside the window's client area.
DdResult SetClipperWindow(Clipper* clipper, WindowHandle window);
// null detaches. Called by elDraw::Screen for the primary.
DdResult SetClipper(Surface* surface, Clipper* clipper);

}  // namespace plat
