// The real display: the primary's client image converted into a 32-bit
// device-independent bitmap and drawn with StretchDIBits at the largest
// whole multiple that fits the window, with black bars; a program's own
// full-screen mode is a real change of the display's mode.
#include <vector>
#include "platform/core/backend.h"
#include "platform/core/desktop_state.h"
#include "platform/win32/win32_window.h"

namespace plat::win32 {
namespace {

constexpr std::uint32_t kAllCaps = DDCAPS_3D | DDCAPS_BLT | DDCAPS_BLTSTRETCH | DDCAPS_COLORKEY;

struct Win32Display final : plat::detail::DisplayService {
    std::vector<std::uint32_t> frame;
    int frameW = 0, frameH = 0;
    bool fullScreen = false;
    bool changed = false;   // the display's mode was changed for it
    int modeW = 0, modeH = 0;
    LONG savedStyle = 0;
    RECT savedRect{};

    bool ClientArea(Rect* r) override {
        HWND w = MainWindow();
        if (!w) return false;
        if (fullScreen) {
            *r = Rect{0, 0, modeW, modeH};
            return true;
        }
        POINT origin{0, 0};
        ClientToScreen(w, &origin);
        int width, height;
        ClientSize(&width, &height);
        *r = Rect{origin.x, origin.y, origin.x + width, origin.y + height};
        return true;
    }
    void ScreenSize(int* width, int* height) override {
        *width = GetSystemMetrics(SM_CXSCREEN);
        *height = GetSystemMetrics(SM_CYSCREEN);
    }
    bool EnterFullScreen(int width, int height, int bpp) override {
        HWND w = MainWindow();
        if (!w) return false;
        DEVMODEW mode{};
        mode.dmSize = sizeof mode;
        mode.dmPelsWidth = static_cast<DWORD>(width);
        mode.dmPelsHeight = static_cast<DWORD>(height);
        mode.dmBitsPerPel = static_cast<DWORD>(bpp);
        mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT | DM_BITSPERPEL;
        // A display that keeps its mode (a virtual one, a remote session)
        // shows the picture over the whole screen instead, scaled to fit.
        changed = ChangeDisplaySettingsW(&mode, CDS_FULLSCREEN) == DISP_CHANGE_SUCCESSFUL;
        if (!fullScreen) {
            savedStyle = GetWindowLongW(w, GWL_STYLE);
            GetWindowRect(w, &savedRect);
        }
        int screenW = width, screenH = height;
        if (!changed) ScreenSize(&screenW, &screenH);
        SetWindowLongW(w, GWL_STYLE, WS_POPUP | WS_VISIBLE);
        SetWindowPos(w, HWND_TOPMOST, 0, 0, screenW, screenH, SWP_FRAMECHANGED | SWP_SHOWWINDOW);
        fullScreen = true;
        modeW = width, modeH = height;
        return true;
    }
    void LeaveFullScreen() override {
        if (!fullScreen) return;
        if (changed) ChangeDisplaySettingsW(nullptr, 0);
        changed = false;
        if (HWND w = MainWindow()) {
            SetWindowLongW(w, GWL_STYLE, savedStyle);
            SetWindowPos(w, HWND_NOTOPMOST, savedRect.left, savedRect.top, savedRect.right - savedRect.left,
                         savedRect.bottom - savedRect.top, SWP_FRAMECHANGED | SWP_SHOWWINDOW);
        }
        fullScreen = false;
    }
    void Present(const void* bits, int pitch, int width, int height, const PixelFormat& format) override {
        if (width != frameW || height != frameH) {
            frame.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
            frameW = width, frameH = height;
        }
        // Converted at once: the window repaints from it, and a screenshot
        // reads the same pixels the headless backend would give.
        ConvertToXrgb(bits, pitch, width, height, format, frame.data());
        HWND w = MainWindow();
        if (!w) return;
        HDC dc = GetDC(w);
        Draw(dc);
        ReleaseDC(w, dc);
    }
    void Draw(HDC dc) {
        HWND w = MainWindow();
        if (!w) return;
        RECT r;
        GetClientRect(w, &r);
        if (frame.empty()) {
            FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
            return;
        }
        const auto p = PictureIn(frameW, frameH, r.right, r.bottom);
        // The bars, then the picture without smoothing.
        HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
        RECT bars[4] = {{0, 0, r.right, p.y}, {0, p.y + p.height, r.right, r.bottom}, {0, p.y, p.x, p.y + p.height},
                        {p.x + p.width, p.y, r.right, p.y + p.height}};
        for (const RECT& b : bars)
            if (b.right > b.left && b.bottom > b.top) FillRect(dc, &b, black);
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = frameW;
        info.bmiHeader.biHeight = -frameH;   // top-down rows
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        SetStretchBltMode(dc, COLORONCOLOR);
        StretchDIBits(dc, p.x, p.y, p.width, p.height, 0, 0, frameW, frameH, frame.data(), &info, DIB_RGB_COLORS,
                      SRCCOPY);
    }
    void WaitVerticalBlank() override {}
    void ReleasePresentation() override {}
    void Caps(DeviceCaps* hardware, DeviceCaps* emulation) override {
        *hardware = DeviceCaps{kAllCaps, DDSCAPS_TEXTURE | DDSCAPS_OFFSCREENPLAIN};
        *emulation = *hardware;
    }
    Frame LastFrame() override { return Frame{frame.empty() ? nullptr : frame.data(), frameW, frameH}; }
};

Win32Display g_display;

}  // namespace

plat::detail::DisplayService* Display() { return &g_display; }

void Repaint(HDC dc) { g_display.Draw(dc); }

}  // namespace plat::win32
