// The records behind the display's opaque handles, shared by the surface
// calls and the device contexts.
#pragma once
#include <cstdint>
#include "platform/core/pixel_format.h"
#include "platform/core/surface_memory.h"
#include "platform/display.h"
#include "platform/fonts.h"

namespace plat {
namespace detail {
// A value no surface has had yet.
std::uint64_t NextWriteStamp();
}  // namespace detail

struct DisplayDevice {
    std::uint32_t level = 0;   // DDSCL_* as last set
    WindowHandle window = 0;
    bool fullScreen = false;
    int modeW = 0, modeH = 0, modeBpp = 0;
    Surface* primary = nullptr;
};

struct Clipper {
    DisplayDevice* device = nullptr;
    WindowHandle window = 0;
};

struct GdiObject;

struct DeviceContext {
    Surface* surface = nullptr;   // null once released
    TextState text = DefaultTextState();
    // Selected pen and brush; null stands for the stock black pen and white brush.
    GdiObject* pen = nullptr;
    GdiObject* brush = nullptr;
    Point position = {0, 0};   // where LineTo starts
    Rect textBounds = {0, 0, 0, 0};   // what text through it has written; empty at first
};

struct Surface {
    DisplayDevice* device = nullptr;
    bool primary = false;
    detail::Format format = detail::Format::Rgb565;
    int width = 0, height = 0;   // the surface's size (the screen for the primary)
    int imageW = 0, imageH = 0;  // what is kept: the client area for the primary
    int pitch = 0;
    detail::SurfaceMemory memory;
    bool lost = false;
    bool locked = false;
    bool hasDc = false;
    bool hasKey = false;
    std::uint32_t keyLow = 0, keyHigh = 0;
    Clipper* clipper = nullptr;
    // The one context GetDC hands out, kept so that text every frame allocates nothing.
    DeviceContext context;
    std::uint64_t writeStamp = 0;   // see WriteStamp

    // Before and after anything that may write the pixels.
    void Touch() { writeStamp = detail::NextWriteStamp(); }

    int Bpp() const { return detail::BytesPerPixel(format); }
    // Before a write that sets every pixel of `r`, in the kept image's own
    // coordinates: when that is the whole image, what its memory held
    // before need not be cleared.
    void WillCover(const Rect& r) {
        if (r.left <= 0 && r.top <= 0 && r.right >= imageW && r.bottom >= imageH)
            memory.ForOverwrite(static_cast<std::size_t>(imageW) * Bpp(), static_cast<std::size_t>(pitch));
    }
    [[gnu::always_inline]] std::uint8_t* Pixel(int x, int y) {
        return memory.data() + static_cast<std::ptrdiff_t>(y) * pitch +
               static_cast<std::ptrdiff_t>(x) * Bpp();
    }
};

namespace detail {
// Shows the primary's image through the backend.
void PresentPrimary(Surface* primary);
// Before the primary's memory changes without a present.
void PrimaryChanging(Surface* surface);
// Detach surfaces from a device or clipper being released.
void ForgetDevice(DisplayDevice* device);
void ForgetClipper(Clipper* clipper);
// The format new surfaces of the device get.
Format DeviceFormat(const DisplayDevice* device);
// Whether a call that may not wait must answer DDERR_WASSTILLDRAWING now;
// one that waits asks nothing of the backend, without a call.
bool BackendBusy();
[[gnu::always_inline]] inline bool BusyNow(bool waits) { return !waits && BackendBusy(); }
}  // namespace detail

}  // namespace plat
