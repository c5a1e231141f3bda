// The screen's set-up and release: device, surfaces, internal sprites, tables.
#include "draw/display.h"
#include <initializer_list>
#include "draw/effect_tables.h"
#include "draw/fonts.h"
#include "draw/objects.h"
#include "draw/present.h"
#include "platform/bitmap.h"
#include "platform/window.h"
#include "system/bounded_text.h"
#include "system/errors.h"
#include "system/input.h"
#include "system/joystick.h"
#include "system/sound_hooks.h"
#include "system/shell.h"

namespace elDraw {

// These handles are filled by Screen and freed by Release. The device comes first because the
// surfaces and the clipper are made through it, and Release frees it last. When a creation in
// Screen fails, its pointer is set back to null and whatever was made before stays in place for
// Release to free.
plat::DisplayDevice* DirectDrawObject = nullptr;
plat::Surface* PrimarySurface = nullptr;
plat::Surface* BackBuffer = nullptr;
plat::Clipper* WindowClipper = nullptr;
// SetMode overwrites ColorDepth with the depth it tries, and a windowed start overwrites it with
// the desktop's own depth.
int ColorDepth = 16, ColorDepthAlt1 = 0, ColorDepthAlt2 = 0;
int HardwareDevice = 0;
int CanStretch = 0;
plat::Rect ClipRect = {0, 0, 0, 0};
plat::Rect PresentSource = {0, 0, 0, 0};

namespace {

int Fail(const char* message) { return elSystem::ShowError("elDraw::Screen", message); }

// Keeps the first device with 3D and texture support.
bool ChooseDevice(int deviceId, const char*, void*) {
    // Reset on each call, so a rejected device leaves 0 behind and Screen later judges stretching
    // by the emulation capabilities.
    HardwareDevice = 0;
    plat::DisplayDevice* device = nullptr;
    if (plat::CreateDevice(deviceId, &device) != plat::DD_OK) return true;
    plat::DeviceCaps hardware{}, emulation{};
    plat::GetCaps(device, &hardware, &emulation);
    if ((hardware.caps & plat::DDCAPS_3D) && (hardware.surfaceCaps & plat::DDSCAPS_TEXTURE)) {
        DirectDrawObject = device;
        HardwareDevice = 1;
        return false;
    }
    DirectDrawObject = nullptr;
    plat::ReleaseDevice(device);
    return true;
}

// Tries ColorDepth, then the alternatives in order; a 0 ends the list, so a second alternative
// behind a first of 0 is not tried. With 32, 16, 0 and only 16 accepted, ColorDepth ends up as 16.
bool SetMode(int width, int height) {
    if (plat::SetDisplayMode(DirectDrawObject, width, height, ColorDepth) == plat::DD_OK) return true;
    for (int alt : {ColorDepthAlt1, ColorDepthAlt2}) {
        if (alt == 0) return false;
        ColorDepth = alt;
        if (plat::SetDisplayMode(DirectDrawObject, width, height, ColorDepth) == plat::DD_OK) return true;
    }
    return false;
}

struct InternalSprite {
    const char* name;
    const char* failure;
};
// Indexed by object slot, so the order of the rows matters. A larger FirstFreeObject without new
// rows would leave null pointers here for CopyCut and Fail.
constexpr InternalSprite kInternalSprites[FirstFreeObject] = {
    {"内部用１", "Bufferスプライトが生成できません"},
    {"内部用２", "Screenスプライトが生成できません"},
    {"内部用３", "Fontスプライトが生成できません"},
    {"内部用４", "Fontバッファスプライトが生成できません"},
};

bool CreateInternalSprite(int slot, int width, int height, std::uint32_t memoryFlag) {
    // Slots 0 and 1 follow the caller's memory choice; the later ones are in system memory
    // whatever the mode.
    std::uint32_t caps = plat::DDSCAPS_OFFSCREENPLAIN | (slot < 2 ? memoryFlag : plat::DDSCAPS_SYSTEMMEMORY);
    plat::Surface* surface = nullptr;
    if (plat::CreateSurface(DirectDrawObject, plat::SurfaceDesc{caps, width, height}, &surface) != plat::DD_OK)
        return false;
    KeyNewSurfaceBlack(surface);
    DrawObject& o = ObjectTable[slot];
    // Cleared before the fields are set, or the clearing would wipe them.
    ClearObject(o);
    o.Surface = surface;
    elSystem::CopyCut(o.Name, sizeof o.Name, kInternalSprites[slot].name);
    o.Width = static_cast<std::uint16_t>(width);
    o.Height = static_cast<std::uint16_t>(height);
    return true;
}

}  // namespace

int Screen(int width, int height, int memoryMode) {
    // The old pointers are dropped, not freed, so an earlier display must have gone through
    // Release first.
    DirectDrawObject = nullptr;
    PrimarySurface = nullptr;
    BackBuffer = nullptr;
    WindowClipper = nullptr;
    elSystem::ErrorFlag = 0;

    // Only the width is tested: with -1 the height passed in is ignored too.
    if (width == -1) {
        width = elSystem::WindowWidth;
        height = elSystem::WindowHeight;
    }
    ScreenWidth = width;
    ScreenHeight = height;
    SetClipRect(0, 0, width, height);

    plat::EnumerateDevices(ChooseDevice, nullptr);
    // With no 3D device kept by the enumeration, the default device is used instead.
    if (!DirectDrawObject && plat::CreateDevice(-1, &DirectDrawObject) != plat::DD_OK) {
        DirectDrawObject = nullptr;
        return Fail("DirectDrawが使用できません");
    }

    // Modes 1 and 3 leave the placement of the primary surface and back buffer to the device;
    // other modes ask for system memory.
    std::uint32_t memoryFlag = (memoryMode == 1 || memoryMode == 3) ? 0 : plat::DDSCAPS_SYSTEMMEMORY;

    std::uint32_t level = elSystem::FullScreen == 1
                              ? plat::DDSCL_FULLSCREEN | plat::DDSCL_EXCLUSIVE | plat::DDSCL_ALLOWREBOOT
                              : plat::DDSCL_NORMAL;
    if (plat::SetCooperativeLevel(DirectDrawObject, elSystem::MainWindow, level) != plat::DD_OK)
        return Fail("フルスクリーン化できません");

    if (elSystem::FullScreen == 1) {
        if (!SetMode(width, height)) return Fail("解像度が変更できません");
    } else {
        // A window cannot change the display mode, so it takes the desktop's depth.
        ColorDepth = DisplayDepth();
    }

    if (plat::CreateSurface(DirectDrawObject, plat::SurfaceDesc{plat::DDSCAPS_PRIMARYSURFACE | memoryFlag, 0, 0},
                            &PrimarySurface) != plat::DD_OK) {
        PrimarySurface = nullptr;
        return Fail("表画面が生成できません");
    }
    if (plat::CreateSurface(DirectDrawObject,
                            plat::SurfaceDesc{plat::DDSCAPS_OFFSCREENPLAIN | memoryFlag, width, height},
                            &BackBuffer) != plat::DD_OK) {
        BackBuffer = nullptr;
        return Fail("裏画面が生成できません");
    }

    // The clipper follows the window, which keeps blits to the primary surface inside its visible
    // part.
    if (elSystem::FullScreen == 0) {
        if (plat::CreateClipper(DirectDrawObject, &WindowClipper) != plat::DD_OK) {
            WindowClipper = nullptr;
            return Fail("クリップが生成できません");
        }
        if (plat::SetClipperWindow(WindowClipper, elSystem::MainWindow) != plat::DD_OK)
            return Fail("クリップにウィンドウハンドルを設定できません");
        if (plat::SetClipper(PrimarySurface, WindowClipper) != plat::DD_OK) return Fail("表画面をクリップできません");
    }

    // Must come after the two screen surfaces: mode 3 leaves those unflagged but puts all the
    // internal sprites in system memory.
    if (memoryMode == 3) memoryFlag = plat::DDSCAPS_SYSTEMMEMORY;

    for (int slot = 0; slot < FirstFreeObject; ++slot) {
        if (!CreateInternalSprite(slot, width, height, memoryFlag)) return Fail(kInternalSprites[slot].failure);
    }

    plat::DeviceCaps hardware{}, emulation{};
    plat::GetCaps(DirectDrawObject, &hardware, &emulation);
    // When this is 0, the stretched draws scale through BufferSprite instead.
    CanStretch = (((HardwareDevice == 1 ? hardware : emulation).caps & plat::DDCAPS_BLTSTRETCH) != 0) ? 1 : 0;

    plat::PixelFormat format{};
    if (plat::GetPixelFormat(BackBuffer, &format) != plat::DD_OK || !AnalysePixelFormat(format))
        return Fail("ピクセル情報が取得できません");

    BuildSineTable();
    EffectTablesBuilt = 0;
    // The 16-bit blends look their results up in these tables, while the 32-bit ones compute each
    // channel.
    if (DisplayDepth() == 16) BuildEffectTables();

    for (int i = FirstFreeObject; i < ObjectCount; ++i) ClearObject(ObjectTable[i]);

    ScrollImage = 0;
    ScrollTile = 0;
    PresentSource = plat::Rect{0, 0, width, height};
    elSystem::ClientRect = plat::Rect{elSystem::WindowX, elSystem::WindowY, elSystem::WindowX + width,
                                      elSystem::WindowY + height};

    // No sound card is no reason to stop: the sound calls then do nothing.
    elSystem::SoundHooks.startDevice();
    elSystem::SoundHooks.startMusic();
    elSystem::ResetState();
    InitFonts();
    elSystem::InitJoysticks();
    return 1;
}

void SetColorDepth(int depth, int alt1, int alt2) {
    ColorDepth = depth;
    ColorDepthAlt1 = alt1;
    ColorDepthAlt2 = alt2;
}

void Release() {
    if (DirectDrawObject) {
        // A text bracket left open holds a context of a surface released below.
        EndText();
        // Covers the internal sprites as well as the game's objects, and must finish before the
        // device goes.
        for (DrawObject& o : ObjectTable) {
            if (o.Surface) plat::ReleaseSurface(o.Surface);
            ClearObject(o);
        }
        if (elSystem::FullScreen == 0 && WindowClipper) {
            plat::ReleaseClipper(WindowClipper);
            WindowClipper = nullptr;
        }
        if (PrimarySurface) plat::ReleaseSurface(PrimarySurface);
        PrimarySurface = nullptr;
        if (BackBuffer) plat::ReleaseSurface(BackBuffer);
        BackBuffer = nullptr;
        if (elSystem::FullScreen == 1) {
            plat::RestoreDisplayMode(DirectDrawObject);
            plat::SetCooperativeLevel(DirectDrawObject, elSystem::MainWindow, plat::DDSCL_NORMAL);
        }
        plat::ReleaseDevice(DirectDrawObject);
        DirectDrawObject = nullptr;
    }
    // Outside the device check, so a full-screen window is closed even when Screen never got a
    // device.
    if (elSystem::FullScreen == 1) plat::CloseWindow(elSystem::MainWindow);
}

// Asks the platform on each call, so it can differ from the requested ColorDepth.
int DisplayDepth() { return plat::DisplayBitsPerPixel(); }

int IsWindowed() { return elSystem::FullScreen == 0 ? 1 : 0; }

// Stored as given, without limiting it to the screen. An empty or inverted rectangle makes the
// unstretched object draws copy nothing.
void SetClipRect(int left, int top, int right, int bottom) { ClipRect = plat::Rect{left, top, right, bottom}; }

}  // namespace elDraw
