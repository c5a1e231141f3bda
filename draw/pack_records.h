// The records of a picture pack file: finding one by name and reading its
// pixel words, bounded by the file's own size (see draw/packs.h for the format).
#pragma once
#include <cstdio>

namespace elDraw {

// A record found by name: its size and where its pixels start.
struct PackRecord {
    int width, height;
    long pixels;
};

// Walks the records from the file's position to the one called wanted
// (compared byte for byte). A record cut short, a name without its
// terminator in 128 bytes or pixels past fileSize end the walk with *why
// saying so; a walk that meets the end between records leaves *why null.
// On success the file stands at the record's pixels.
bool FindPackRecord(std::FILE* file, long fileSize, const char* wanted, PackRecord* out, const char** why);
// The record's rows into bits (rows pitch bytes apart) in the display's
// format, 2 or 4 bytes a pixel, from its pixels on. False when the file reads
// short or the record is wider than a surface can be.
bool ReadPackPixels(std::FILE* file, const PackRecord& record, void* bits, int pitch, int bytesPerPixel);

}  // namespace elDraw
