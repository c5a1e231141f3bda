// RGB pixels to a PNG file through libpng.
#include <png.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include "app/runner.h"
#include "app/screenshot.h"

namespace runner {

// Expects tightly packed rows of three bytes a pixel, top row first, and returns false after a
// message if opening, encoding or closing fails. libpng reports an error by jumping back to the
// setjmp, so a failed creation and a later write error share one cleanup branch.
bool WritePng(const char* path, const unsigned char* rgb, int width, int height) {
    std::FILE* f = std::fopen(path, "wb");
    if (!f) {
        std::fprintf(stderr, "%s: cannot write %s\n", ProgramName, path);
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        std::fprintf(stderr, "%s: cannot encode %s\n", ProgramName, path);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // The cast makes the whole product std::size_t; at width 800, row 2 starts at byte 4800.
    for (int y = 0; y < height; ++y)
        png_write_row(png, const_cast<png_bytep>(rgb + static_cast<std::size_t>(y) * width * 3));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Buffered bytes may be written only at the close, so a full disk can first show here.
    if (std::fclose(f) != 0) {
        std::fprintf(stderr, "%s: cannot write %s: %s\n", ProgramName, path, std::strerror(errno));
        return false;
    }
    return true;
}

}  // namespace runner
