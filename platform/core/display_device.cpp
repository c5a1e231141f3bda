// The display device: the windowed depth setting, enumeration, cooperative
// level, display mode, vertical blank and the clipper.
#include <cstdlib>
#include <cstring>
#include "platform/core/backend.h"
#include "platform/core/surface_state.h"
#include "platform/window.h"

namespace plat {
namespace {

// An unset or unrecognised value means 16; "15" and "555" both select 15.
int DepthFromEnvironment() {
    const char* v = std::getenv("RAPITUM_DEPTH");
    if (!v) return 16;
    if (std::strcmp(v, "32") == 0) return 32;
    if (std::strcmp(v, "15") == 0 || std::strcmp(v, "555") == 0) return 15;
    return 16;
}

// The environment is read on first use. After that SetWindowedDepth overwrites the value, and
// ResetDisplayCore reads the environment again.
int& Depth() {
    static int depth = DepthFromEnvironment();
    return depth;
}

// The depth of the full-screen mode while one is set, else 0.
int& ModeDepth() {
    static int depth = 0;
    return depth;
}

detail::DisplayService& Native() { return *detail::Current().display; }

bool Fails(DisplayCall call) { return Native().Fails(call); }

}  // namespace

void detail::ResetDisplayCore() {
    Depth() = DepthFromEnvironment();
    ModeDepth() = 0;
}

// Changes the setting only; an unsupported depth leaves the old one in place. While a full-screen
// mode is set, DisplayBitsPerPixel does not show the new value.
bool SetWindowedDepth(int depth) {
    if (depth != 16 && depth != 15 && depth != 32) return false;
    Depth() = depth;
    return true;
}

int WindowedDepth() { return Depth(); }

// A full-screen mode's depth wins over the windowed one. A windowed depth of 15 is reported as 16,
// so callers needing the difference must ask WindowedDepth.
int DisplayBitsPerPixel() {
    if (ModeDepth() != 0) return ModeDepth();
    return Depth() == 32 ? 32 : 16;
}

// There is one device, with id 0, so the callback runs once.
DdResult EnumerateDevices(DeviceEnumFn fn, void* context) {
    if (!fn) return DDERR_INVALIDPARAMS;
    fn(0, "Rapitum display", context);
    return DD_OK;
}

DdResult CreateDevice(int deviceId, DisplayDevice** out) {
    if (!out) return DDERR_INVALIDPARAMS;
    *out = nullptr;
    // Both -1 and the enumerated id 0 select the single device.
    if (deviceId != -1 && deviceId != 0) return DDERR_INVALIDPARAMS;
    if (Fails(DisplayCall::CreateDevice)) return DDERR_GENERIC;
    *out = new DisplayDevice{};
    return DD_OK;
}

void ReleaseDevice(DisplayDevice* device) {
    if (!device) return;
    // Full screen is left before the presentation is released, and ModeDepth is cleared so that
    // later depth queries fall back to the windowed setting.
    if (device->fullScreen) {
        Native().LeaveFullScreen();
        ModeDepth() = 0;
    }
    Native().ReleasePresentation();
    // Must precede the delete, while the pointer is still valid.
    detail::ForgetDevice(device);
    delete device;
}

DdResult GetCaps(DisplayDevice* device, DeviceCaps* hardware, DeviceCaps* emulation) {
    if (!device) return DDERR_INVALIDPARAMS;
    // Filling locals first lets the caller pass null for either set it does not want.
    DeviceCaps hw{}, emu{};
    Native().Caps(&hw, &emu);
    if (hardware) *hardware = hw;
    if (emulation) *emulation = emu;
    return DD_OK;
}

// Full screen needs the exclusive flag and a live window; otherwise the normal flag is required.
// Asking for full screen only records the level here, and the screen itself changes in
// SetDisplayMode.
DdResult SetCooperativeLevel(DisplayDevice* device, WindowHandle window, std::uint32_t flags) {
    if (!device) return DDERR_INVALIDPARAMS;
    const bool full = (flags & DDSCL_FULLSCREEN) != 0;
    if (full && ((flags & DDSCL_EXCLUSIVE) == 0 || !IsWindow(window))) return DDERR_INVALIDPARAMS;
    if (!full && (flags & DDSCL_NORMAL) == 0) return DDERR_INVALIDPARAMS;
    if (Fails(DisplayCall::SetCooperativeLevel)) return DDERR_GENERIC;
    // Dropping to the normal level also ends a full-screen mode still in force, so device and
    // ModeDepth stay in step.
    if (!full && device->fullScreen) {
        Native().LeaveFullScreen();
        device->fullScreen = false;
        ModeDepth() = 0;
    }
    device->level = flags;
    device->window = window;
    return DD_OK;
}

DdResult SetDisplayMode(DisplayDevice* device, int width, int height, int bpp) {
    if (!device || width <= 0 || height <= 0) return DDERR_INVALIDPARAMS;
    // SetCooperativeLevel with the exclusive flag has to come first.
    if ((device->level & DDSCL_EXCLUSIVE) == 0) return DDERR_NOEXCLUSIVEMODE;
    if (bpp != 16 && bpp != 32) return DDERR_INVALIDMODE;
    if (Fails(DisplayCall::SetDisplayMode)) return DDERR_INVALIDMODE;
    // The device's fields and ModeDepth change only after the backend has accepted the mode, so a
    // refusal leaves the previous state recorded.
    if (!Native().EnterFullScreen(width, height, bpp)) return DDERR_INVALIDMODE;
    device->fullScreen = true;
    device->modeW = width;
    device->modeH = height;
    device->modeBpp = bpp;
    ModeDepth() = bpp;
    // A mode change takes every surface's memory away, as it does on any display.
    detail::LoseAllSurfaces(false);
    return DD_OK;
}

// Succeeds even when no mode is set. The cooperative level is kept, so SetDisplayMode can be
// called again without repeating SetCooperativeLevel.
DdResult RestoreDisplayMode(DisplayDevice* device) {
    if (!device) return DDERR_INVALIDPARAMS;
    if (device->fullScreen) {
        Native().LeaveFullScreen();
        ModeDepth() = 0;
    }
    device->fullScreen = false;
    return DD_OK;
}

DdResult WaitForVerticalBlank(DisplayDevice* device, std::uint32_t) {
    if (!device) return DDERR_INVALIDPARAMS;
    Native().WaitVerticalBlank();
    return DD_OK;
}

bool PresentedOnRefresh() { return Native().PresentedOnRefresh(); }

DdResult FlipToGDISurface(DisplayDevice* device) {
    if (!device) return DDERR_INVALIDPARAMS;
    Native().FlipToGdi();
    return DD_OK;
}

// The clipper starts with window 0 until SetClipperWindow gives it one. The caller owns it and
// frees it with ReleaseClipper.
DdResult CreateClipper(DisplayDevice* device, Clipper** out) {
    if (!device || !out) return DDERR_INVALIDPARAMS;
    *out = nullptr;
    if (Fails(DisplayCall::CreateClipper)) return DDERR_GENERIC;
    *out = new Clipper{device, 0};
    return DD_OK;
}

void ReleaseClipper(Clipper* clipper) {
    if (!clipper) return;
    detail::ForgetClipper(clipper);
    delete clipper;
}

// On any failure the clipper keeps its earlier window.
DdResult SetClipperWindow(Clipper* clipper, WindowHandle window) {
    if (!clipper || !IsWindow(window)) return DDERR_INVALIDPARAMS;
    if (Fails(DisplayCall::SetClipperWindow)) return DDERR_GENERIC;
    clipper->window = window;
    return DD_OK;
}

}  // namespace plat
