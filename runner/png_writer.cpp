// RGB pixels to a PNG file through libpng.
#include <png.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include "runner/runner.h"
#include "runner/screenshot.h"
#include "platform/whole_file.h"

namespace runner {

namespace {

// libpng's own handlers print its messages; ours says what failed, once.
[[noreturn]] void Stop(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void Ignore(png_structp, png_const_charp) {}

}  // namespace

bool WritePng(const char* path, const unsigned char* rgb, int width, int height) {
    // Not half a picture under the name of a whole one.
    plat::WholeFile out;
    std::FILE* f = plat::BeginWholeFile(&out, path);
    if (!f) {
        std::fprintf(stderr, "%s: cannot write %s: %s\n", ProgramName, path, std::strerror(errno));
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, Stop, Ignore);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        // A failed write is the file's fault, told with its reason; anything else the encoder's.
        const bool unwritten = std::ferror(f) != 0;
        const int reason = out.error ? out.error : EIO;
        png_destroy_write_struct(&png, &info);
        plat::DiscardWholeFile(&out);
        if (unwritten) std::fprintf(stderr, "%s: cannot write %s: %s\n", ProgramName, path, std::strerror(reason));
        else std::fprintf(stderr, "%s: cannot encode %s\n", ProgramName, path);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
        png_write_row(png, const_cast<png_bytep>(rgb + static_cast<std::size_t>(y) * width * 3));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    if (!plat::CommitWholeFile(&out)) {
        std::fprintf(stderr, "%s: cannot write %s: %s\n", ProgramName, path, std::strerror(errno));
        return false;
    }
    return true;
}

}  // namespace runner
