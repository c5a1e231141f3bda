// Surfaces: creation, the primary's geometry, locks, colour keys, loss and
// restore.
#include <algorithm>
#include <vector>
#include "platform/core/backend.h"
#include "platform/core/surface_state.h"

namespace plat {
namespace {

// Keeps a registry of live surfaces and takes each one through creation, locking, loss and
// release. CreateSurface sizes and allocates a surface before registering it; the registry then
// lets the loss and forget calls reach every surface, and ReleaseSurface takes it out again.
// Writing goes through Lock and Unlock, and unlocking the primary is what sends its image to the
// display service. A lost surface refuses Lock until Restore, which also rebuilds a primary that
// still has its device. The service can make several of these calls fail or report busy.
constexpr int kMaxSide = 16384;

std::vector<Surface*>& Registry() {
    static std::vector<Surface*> surfaces;
    return surfaces;
}

detail::DisplayService& Native() { return *detail::Current().display; }

// Rows start on 16-byte boundaries, as display memory usually does, so the
// pitch of odd widths is more than width times pixel size.
int PitchFor(int width, int bpp) { return (width * bpp + 15) & ~15; }

bool Allocate(Surface* s, int imageW, int imageH) {
    s->imageW = imageW;
    s->imageH = imageH;
    // Rounds up to a multiple of 16: 101 pixels of 2 bytes take 202 bytes and get a pitch of 208.
    s->pitch = PitchFor(imageW, s->Bpp());
    return s->memory.Reset(static_cast<std::size_t>(s->pitch) * imageH);
}

// The primary keeps the client area (windowed) or the mode's screen.
bool PrimaryGeometry(Surface* s) {
    // Has to come before Allocate, while the old image is still in memory.
    detail::PrimaryChanging(s);
    const DisplayDevice* dev = s->device;
    if (dev && dev->fullScreen) {
        s->width = dev->modeW;
        s->height = dev->modeH;
        return Allocate(s, dev->modeW, dev->modeH);
    }
    // In a window the reported size is the whole screen, while the image covers only the client
    // area. GetSurfaceSize returns the first; Lock checks rectangles against the second.
    Native().ScreenSize(&s->width, &s->height);
    Rect client{};
    // Both stay 0 if there is no client area, and PresentPrimary skips such an empty image.
    int w = 0, h = 0;
    if (Native().ClientArea(&client)) {
        w = std::max(0, client.right - client.left);
        h = std::max(0, client.bottom - client.top);
    }
    return Allocate(s, w, h);
}

// A xorshift step: a zero state would stay zero for ever, so the seed must not be zero.
std::uint32_t Scramble(std::uint32_t& state) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

}  // namespace

namespace detail {

Format DeviceFormat(const DisplayDevice* device) {
    // Any full-screen depth other than 32 gives 565, even 15; only the windowed setting can give
    // 555.
    if (device && device->fullScreen) return device->modeBpp == 32 ? Format::Xrgb8888 : Format::Rgb565;
    return FormatForDepth(WindowedDepth());
}

bool BackendBusy() { return Native().TakeBusy(); }

// Surfaces may outlive their device. With the pointer cleared, ReleaseSurface leaves the device
// alone and Restore keeps the old geometry.
void ForgetDevice(DisplayDevice* device) {
    for (Surface* s : Registry())
        if (s->device == device) s->device = nullptr;
}

void ForgetClipper(Clipper* clipper) {
    for (Surface* s : Registry())
        if (s->clipper == clipper) s->clipper = nullptr;
}

std::uint64_t NextWriteStamp() {
    static std::uint64_t last = 0;
    return ++last;
}

void LoseAllSurfaces(bool scramble) {
    // A fixed seed, carried on from surface to surface, so the same surfaces in the same order get
    // the same noise on each call.
    std::uint32_t state = 0x9E3779B9u;
    for (Surface* s : Registry()) {
        PrimaryChanging(s);
        s->lost = true;
        s->Touch();
        if (!scramble) continue;
        for (std::uint8_t& b : s->memory) b = static_cast<std::uint8_t>(Scramble(state));
    }
}

void PrimaryChanging(Surface* surface) {
    if (surface && surface->primary) Native().KeepPresented();
}

void PresentPrimary(Surface* primary) {
    if (primary->imageW <= 0 || primary->imageH <= 0) return;
    Native().Present(primary->memory.data(), primary->pitch, primary->imageW, primary->imageH,
                     Describe(primary->format));
}

}  // namespace detail

DdResult CreateSurface(DisplayDevice* device, const SurfaceDesc& desc, Surface** out) {
    if (!device || !out) return DDERR_INVALIDPARAMS;
    *out = nullptr;
    const bool primary = (desc.caps & DDSCAPS_PRIMARYSURFACE) != 0;
    // One primary per device; it has to be released before another can be made.
    if (primary && device->primary) return DDERR_INVALIDPARAMS;
    // The primary skips the size check because its size comes from the display, not from desc.
    if (!primary && (desc.width < 1 || desc.height < 1 || desc.width > kMaxSide ||
                     desc.height > kMaxSide))
        return DDERR_INVALIDPARAMS;
    if (Native().Fails(primary ? DisplayCall::CreatePrimary : DisplayCall::CreateSurface))
        return DDERR_GENERIC;
    auto* s = new Surface{};
    s->device = device;
    s->primary = primary;
    s->format = detail::DeviceFormat(device);
    bool ok;
    if (primary) {
        ok = PrimaryGeometry(s);
    } else {
        s->width = desc.width;
        s->height = desc.height;
        ok = Allocate(s, desc.width, desc.height);
    }
    if (!ok) {
        // Neither the registry nor the device points at the surface yet, so deleting it is enough.
        delete s;
        return DDERR_OUTOFMEMORY;
    }
    if (primary) device->primary = s;
    s->Touch();
    Registry().push_back(s);
    *out = s;
    return DD_OK;
}

void ReleaseSurface(Surface* surface) {
    if (!surface) return;
    detail::PrimaryChanging(surface);
    auto& reg = Registry();
    // Taken out before the delete, or the next walk over the registry would touch freed memory.
    reg.erase(std::remove(reg.begin(), reg.end(), surface), reg.end());
    if (surface->device && surface->device->primary == surface) surface->device->primary = nullptr;
    delete surface;
}

DdResult GetPixelFormat(Surface* surface, PixelFormat* out) {
    if (!surface || !out) return DDERR_INVALIDPARAMS;
    if (Native().Fails(DisplayCall::GetPixelFormat)) return DDERR_GENERIC;
    *out = detail::Describe(surface->format);
    return DD_OK;
}

DdResult GetSurfaceSize(Surface* surface, int* width, int* height) {
    if (!surface) return DDERR_INVALIDPARAMS;
    if (width) *width = surface->width;
    if (height) *height = surface->height;
    return DD_OK;
}

DdResult Lock(Surface* surface, const Rect* rect, std::uint32_t flags, LockedRect* out) {
    if (!surface || !out) return DDERR_INVALIDPARAMS;
    if (surface->lost) return DDERR_SURFACELOST;
    // The lock covers the surface, not the rectangle: a second Lock is refused even for a separate
    // area.
    if (surface->locked || surface->hasDc) return DDERR_SURFACEBUSY;
    if (detail::BusyNow((flags & DDLOCK_WAIT) != 0)) return DDERR_WASSTILLDRAWING;
    // Without a rectangle the whole image is locked; if that image is empty, the check below
    // returns DDERR_INVALIDRECT.
    Rect r = rect ? *rect : Rect{0, 0, surface->imageW, surface->imageH};
    if (r.left < 0 || r.top < 0 || r.right > surface->imageW || r.bottom > surface->imageH ||
        r.right <= r.left || r.bottom <= r.top)
        return DDERR_INVALIDRECT;
    if (Native().Fails(DisplayCall::Lock)) return DDERR_GENERIC;
    detail::PrimaryChanging(surface);
    surface->locked = true;
    surface->Touch();
    if (flags & DDLOCK_WRITEONLY) surface->WillCover(r);
    *out = LockedRect{surface->Pixel(r.left, r.top), surface->pitch, r.right - r.left,
                      r.bottom - r.top};
    return DD_OK;
}

DdResult Unlock(Surface* surface) {
    if (!surface) return DDERR_INVALIDPARAMS;
    if (!surface->locked) return DDERR_NOTLOCKED;
    surface->locked = false;
    // Touched again although Lock already did so, because the caller writes through the pointer
    // between the two calls.
    surface->Touch();
    if (surface->primary) detail::PresentPrimary(surface);
    return DD_OK;
}

DdResult SetColorKey(Surface* surface, std::uint32_t which, std::uint32_t low, std::uint32_t high) {
    if (!surface || which != DDCKEY_SRCBLT) return DDERR_INVALIDPARAMS;
    // On a 16-bit surface only the low half of a key counts: 0x1234F81F is kept as 0xF81F.
    const std::uint32_t mask = surface->Bpp() == 2 ? 0xFFFFu : 0xFFFFFFFFu;
    surface->hasKey = true;
    surface->keyLow = low & mask;
    surface->keyHigh = high & mask;
    return DD_OK;
}

DdResult GetColorKey(Surface* surface, std::uint32_t which, std::uint32_t* low,
                     std::uint32_t* high) {
    if (!surface || which != DDCKEY_SRCBLT) return DDERR_INVALIDPARAMS;
    if (!surface->hasKey) return DDERR_NOCOLORKEY;
    if (low) *low = surface->keyLow;
    if (high) *high = surface->keyHigh;
    return DD_OK;
}

DdResult IsLost(Surface* surface) {
    if (!surface) return DDERR_INVALIDPARAMS;
    return surface->lost ? DDERR_SURFACELOST : DD_OK;
}

DdResult Restore(Surface* surface) {
    if (!surface) return DDERR_INVALIDPARAMS;
    if (!surface->lost) return DD_OK;
    // The primary follows the display it now stands for (a mode may have changed).
    if (surface->primary && surface->device) {
        // The format goes first, since the pitch worked out in Allocate depends on the pixel size.
        surface->format = detail::DeviceFormat(surface->device);
        // On failure the surface stays lost, so Restore can be tried again.
        if (!PrimaryGeometry(surface)) return DDERR_OUTOFMEMORY;
    }
    // Only the state is reset: the old pixels are not brought back, so the caller has to draw them
    // again. A lock held across the loss ends here, and a late Unlock gets DDERR_NOTLOCKED.
    surface->lost = false;
    surface->locked = false;
    surface->Touch();
    return DD_OK;
}

std::uint64_t WriteStamp(Surface* surface) { return surface ? surface->writeStamp : 0; }

DdResult SetClipper(Surface* surface, Clipper* clipper) {
    if (!surface) return DDERR_INVALIDPARAMS;
    if (Native().Fails(DisplayCall::SetClipper)) return DDERR_GENERIC;
    // Only the pointer is kept, and null detaches the clipper. ForgetClipper clears it from every
    // surface that uses it.
    surface->clipper = clipper;
    return DD_OK;
}

}  // namespace plat
