// The docs pictures written as PNG.
#include "docs/png.h"
#include <png.h>
#include <cstdio>
#include <vector>

// Encodes an image as 8-bit RGB PNG, passing each row to libpng through one reused buffer. Failure
// to open the file returns at once with its own message; a libpng error or a failing close is
// reported as an encoding error after the structs and the file are released.
bool WritePng(const std::string& path, const Image& img, std::string& error) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        error = "cannot write " + path;
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Built before setjmp, so a jump out of libpng does not skip its destructor.
    std::vector<png_byte> row(static_cast<std::size_t>(img.Width()) * 3);
    bool ok = png && info;
    // A libpng error comes back here with a nonzero value and falls through to the cleanup.
    if (ok && setjmp(png_jmpbuf(png))) ok = false;
    if (ok) {
        png_init_io(png, f);
        png_set_IHDR(png, info, img.Width(), img.Height(), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_set_compression_level(png, 9);
        png_write_info(png, info);
        for (int y = 0; y < img.Height(); ++y) {
            for (int x = 0; x < img.Width(); ++x) {
                Rgb c = img.At(x, y);
                row[3 * x] = c.r, row[3 * x + 1] = c.g, row[3 * x + 2] = c.b;
            }
            png_write_row(png, row.data());
        }
        png_write_end(png, nullptr);
    }
    png_destroy_write_struct(&png, &info);
    if (std::fclose(f) != 0) ok = false;
    if (!ok) error = "cannot encode " + path;
    return ok;
}
