// The last presented frame as a PNG file.
#pragma once

namespace runner {

// Returns false (with a line on stderr) when there is no frame or the file cannot be written.
bool SaveScreenshot(const char* path);
// What F12 does: what the window shows now, as a time-stamped PNG in the
// user's pictures folder (rapitum/ below it); prints the path.
void SaveScreenshotKey();
// Writes width x height RGB pixels (3 bytes each, rows top-down) as a PNG.
bool WritePng(const char* path, const unsigned char* rgb, int width, int height);

}  // namespace runner
