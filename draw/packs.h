// Picture packs: many pictures in one file, in a compact 15-bit form.
//
// A pack is a plain run of records, no header and no index; each record is
// width and height (uint16, little-endian), the upper-cased bare picture
// name with its terminator (at most 127 bytes), then width x height pixel
// words, rows from the top, 0RRRRRGGGGGBBBBB. Pure black is 0x0000; a colour
// darker than the 5-bit steps keeps blue 1, so only black is transparent.
#pragma once
#include <cstdint>

namespace elDraw {

constexpr int PackPathSize = 512;
constexpr int MaxPackName = 127;       // stored name bytes
constexpr int MaxPackObjectName = 31;  // a pack picture's name in its object

// The pack LoadPack and SwapPack read; empty until SetPackFile.
extern char PackFilePath[PackPathSize];

// PackFilePath = the program folder + name.
void SetPackFile(const char* name);
// A new object holding the pack picture called name (case ignored, no
// folder), or 0 after an error box.
int LoadPack(const char* name, int memoryClass);
// The object's picture replaced by the pack picture; the object number, or 0.
int SwapPack(const char* name, int object, int memoryClass);
// Appends every BMP of folder (below the program folder; "" for the folder
// itself) to the pack packName; truncate non-zero starts the pack anew.
// Needs a display of more than 16 bits. 1, or 0 after an error box.
int Convert(const char* packName, const char* folder, int truncate);

// The pixel word of a 0x00BBGGRR colour.
std::uint16_t PackWord(std::uint32_t color);
// A pixel word in the display's format (PixelFormatInfo): on 16 bits each
// 5-bit channel at the top of its field; wider channels get their low bits
// from the high ones, so white stays white.
std::uint32_t UnpackWord(std::uint16_t word);

}  // namespace elDraw
