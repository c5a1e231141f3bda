// Text on the back buffer in the font bracket, and the one-call default style.
#include "draw/text.h"
#include <charconv>
#include <cstdarg>
#include <cstring>
#include "draw/fonts.h"
#include "platform/bitmap.h"
#include "platform/clock.h"
#include "platform/fonts.h"
#include "system/bounded_text.h"

namespace elDraw {

std::int32_t FpsCount = 0;
std::uint32_t FpsNextTime = 0;
float FpsValue = 0.0f;
float FpsMax = 0.0f;
float FpsMin = 999.9f;

namespace {

constexpr std::uint32_t kDefaultText = 0xFFFFFF;
constexpr std::uint32_t kDefaultBack = 0x800000;
constexpr std::uint32_t kBoxFlags = plat::DT_WORDBREAK | plat::DT_NOPREFIX;
constexpr std::uint32_t kFpsWindowMs = 2000;
constexpr std::int32_t kFpsMaxCount = 999;

int BoxText(int left, int top, int right, int bottom, const char* text, std::uint32_t flags) {
    if (!text) return 0;
    plat::Rect box{left, top, right, bottom};
    return plat::DrawText(TextContext.Dc, text, static_cast<int>(std::strlen(text)), &box, kBoxFlags | flags);
}

// The formats the game writes every frame (%d, %s and %% with no flags,
// width or precision), without the C library's stream set-up, which costs
// more than drawing the line. False for anything else, a null string or a
// result that does not fit: the library formats those.
bool FormatPlain(char* dst, std::size_t size, const char* format, std::va_list args) {
    if (!format) return false;
    std::size_t n = 0;
    for (const char* p = format; *p; ++p) {
        char c = *p;
        if (c == '%') {
            c = *++p;
            if (c == 'd') {
                std::to_chars_result r = std::to_chars(dst + n, dst + size - 1, va_arg(args, int));
                if (r.ec != std::errc{}) return false;
                n = static_cast<std::size_t>(r.ptr - dst);
                continue;
            }
            if (c == 's') {
                const char* text = va_arg(args, const char*);
                if (!text) return false;
                std::size_t len = std::strlen(text);
                if (len >= size - n) return false;
                std::memcpy(dst + n, text, len);
                n += len;
                continue;
            }
            if (c != '%') return false;
        }
        if (n + 1 >= size) return false;
        dst[n++] = c;
    }
    dst[n] = 0;
    return true;
}

}  // namespace

void PutText(int x, int y, const char* text) {
    if (text) plat::TextOut(TextContext.Dc, x, y, text, static_cast<int>(std::strlen(text)));
}

void DrawTextBox(int left, int top, int right, int bottom, const char* text, int alignment) {
    static constexpr std::uint32_t kAlign[] = {plat::DT_LEFT, plat::DT_CENTER, plat::DT_RIGHT};
    if (alignment < 0 || alignment > 2) return;
    BoxText(left, top, right, bottom, text, kAlign[alignment]);
}

int MeasureTextBox(int left, int top, int right, int bottom, const char* text) {
    return BoxText(left, top, right, bottom, text, plat::DT_LEFT | plat::DT_CALCRECT);
}

void SimpleText(int x, int y, const char* text) {
    SetFont(1, 12, 0, 0, 0, 0);
    SetTextColors(kDefaultText, kDefaultBack, 0);
    PutText(x, y, text);
    EndText();
}

void FormatText(int x, int y, const char* format, ...) {
    char line[FormatTextSize];
    std::va_list args, plain;
    va_start(args, format);
    va_copy(plain, args);
    if (!FormatPlain(line, sizeof line, format, plain)) elSystem::FormatCut(line, sizeof line, format, args);
    va_end(plain);
    va_end(args);
    SimpleText(x, y, line);
}

void ShowFps() {
    std::uint32_t now = plat::TimeMs();
    // The clock wraps; the first call always starts a window.
    if (FpsNextTime == 0 || static_cast<std::int32_t>(now - FpsNextTime) >= 0) {
        FpsValue = static_cast<float>(FpsCount) / 2.0f;
        if (FpsMax < FpsValue) FpsMax = FpsValue;
        if (FpsValue > 0 && FpsValue < FpsMin) FpsMin = FpsValue;
        FpsNextTime = plat::TimeMs() + kFpsWindowMs;
        FpsCount = 0;
    }
    if (++FpsCount > kFpsMaxCount) FpsCount = kFpsMaxCount;
    FormatText(0, 0, "%3.1f fps ( max %3.1f / min %3.1f )", static_cast<double>(FpsValue),
               static_cast<double>(FpsMax), static_cast<double>(FpsMin));
}

}  // namespace elDraw
