// The last presented frame as a PNG file.
#pragma once
#include <cstdint>

namespace runner {

// Returns false (with a line on stderr) when there is no frame or the file cannot be written.
bool SaveScreenshot(const char* path);
// FNV-1a of the last presented frame: its width and height (4 bytes each,
// least significant first), then its RGB bytes as the PNG holds them; false
// when there is no frame.
bool PresentedHash(std::uint64_t* hash);
// What F12 does: what the window shows now, as a time-stamped PNG in the
// user's pictures folder (rapitum/ below it); prints the path.
void SaveScreenshotKey();
// Writes width x height RGB pixels (3 bytes each, rows top-down) as a PNG.
bool WritePng(const char* path, const unsigned char* rgb, int width, int height);

}  // namespace runner
