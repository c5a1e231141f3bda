// The framework's default text face, 12-pixel gothic in Shift-JIS, for tests
// that measure or draw the lines the default style writes.
#pragma once
#include <cstring>
#include "platform/fonts.h"

inline plat::LogFont Gothic12() {
    plat::LogFont logFont{};
    logFont.height = 12;
    logFont.weight = plat::FW_NORMAL;
    logFont.charSet = plat::SHIFTJIS_CHARSET;
    std::strcpy(logFont.faceName, "標準ゴシック");
    return logFont;
}

// The extent of `text` (CP932) in that face.
inline plat::Size Gothic12Extent(const char* text) {
    plat::FontHandle font = plat::CreateFont(Gothic12());
    plat::Size size{};
    plat::TextExtent(font, text, -1, &size);
    plat::DeleteFont(font);
    return size;
}
