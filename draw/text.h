// Writing on the back buffer: inside the font bracket (fonts.h), or in one
// call in the default style, white 12-pixel gothic on a dark blue band.
#pragma once
#include <cstdint>

namespace elDraw {

// Inside the bracket. Alignment 0 left, 1 centred, 2 right; any other draws nothing.
void PutText(int x, int y, const char* text);
void DrawTextBox(int left, int top, int right, int bottom, const char* text, int alignment);
// The height the text needs, laid out as DrawTextBox does left-aligned.
int MeasureTextBox(int left, int top, int right, int bottom, const char* text);

// The default-style bracket for one string.
void SimpleText(int x, int y, const char* text);
// printf rules; the result is cut at 259 bytes, on a character boundary.
void FormatText(int x, int y, const char* format, ...) __attribute__((format(printf, 3, 4)));
constexpr int FormatTextSize = 260;

// The frame-rate line at (0, 0); meant to be called once per frame.
void ShowFps();
extern std::int32_t FpsCount;
extern std::uint32_t FpsNextTime;
extern float FpsValue, FpsMax, FpsMin;

}  // namespace elDraw
