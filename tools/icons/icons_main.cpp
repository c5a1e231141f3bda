// rapitum-icons OUTDIR: the program's icons, drawn from the hero's picture.
// OUTDIR/hicolor/NxN/apps/rapitum.png for the desktop (48, 64, 128, 256
// pixels, transparent around the hero) and OUTDIR/icon.bmp, the window's own
// icon (64 pixels, magenta where it is transparent).
#include <png.h>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include "art/bmp.h"
#include "art/pictures.h"

namespace {

// The hero standing, facing the player: the first cell of her sheet.
constexpr int kCellColumn = 0, kCellRow = 0;

// The cell trimmed to the hero, centred in a square with a small margin.
Image HeroSquare() {
    const PictureSpec* picture = FindPicture("BMP/princess.bmp");
    Image sheet = picture->paint();
    Image cell = sheet.Crop(kCellColumn * picture->cellWidth, kCellRow * picture->cellHeight, picture->cellWidth,
                            picture->cellHeight);
    // The corner pixel defines the background, so the hero must not cover it.
    const Rgb key = cell.At(0, 0);
    // The box starts inside out, so the first pixel that differs from the key sets all four edges.
    int left = cell.Width(), top = cell.Height(), right = -1, bottom = -1;
    for (int y = 0; y < cell.Height(); ++y)
        for (int x = 0; x < cell.Width(); ++x)
            if (!(cell.At(x, y) == key)) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    // Adding 4 leaves 2 pixels at each end of the longer side. A hero of 20 x 45 gives a square of
    // 49, pasted at (14, 2).
    const int side = std::max(right - left + 1, bottom - top + 1) + 4;
    Image square(side, side, Magenta);
    Image hero = cell.Crop(left, top, right - left + 1, bottom - top + 1);
    // Background left inside the box turns Magenta too, the one colour that WriteRgbaPng treats as
    // transparent.
    for (int y = 0; y < hero.Height(); ++y)
        for (int x = 0; x < hero.Width(); ++x)
            square.Set((side - hero.Width()) / 2 + x, (side - hero.Height()) / 2 + y,
                       hero.At(x, y) == key ? Magenta : hero.At(x, y));
    return square;
}

// Nearest-neighbour, as the game shows its pixels.
Image Scaled(const Image& src, int side) {
    Image out(side, side, Magenta);
    // Multiplying before dividing spreads the source over the whole icon: from 49 to 64 pixels, x
    // = 32 reads column 24 and x = 63 reads 48, the last.
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) out.Set(x, y, src.At(x * src.Width() / side, y * src.Height() / side));
    return out;
}

// Gives each pixel either full or zero alpha. The folder must exist already, which is why main
// creates it first; false covers a failed open, encoding or close.
bool WriteRgbaPng(const std::string& path, const Image& img) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // setjmp is reached only when both structs exist. A later libpng error lands here again and
    // takes the same way out.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, img.Width(), img.Height(), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> row(static_cast<std::size_t>(img.Width()) * 4);
    for (int y = 0; y < img.Height(); ++y) {
        for (int x = 0; x < img.Width(); ++x) {
            const Rgb c = img.At(x, y);
            // An exact match is enough because Scaled copies pixels without blending, so no mixed
            // edge colours arise.
            const bool clear = c == Magenta;
            png_byte* p = &row[static_cast<std::size_t>(x) * 4];
            p[0] = clear ? 0 : c.r, p[1] = clear ? 0 : c.g, p[2] = clear ? 0 : c.b, p[3] = clear ? 0 : 255;
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Closing flushes the buffered tail, so a write error can first show here.
    return std::fclose(f) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
        return 2;
    }
    const std::filesystem::path out = argv[1];
    const Image hero = HeroSquare();
    // A failed icon is counted and the loop goes on, so one bad folder does not cost the other
    // sizes; the exit code tells of it at the end.
    int faults = 0;
    for (int side : {48, 64, 128, 256}) {
        const std::string size = std::to_string(side) + "x" + std::to_string(side);
        const std::filesystem::path dir = out / "hicolor" / size / "apps";
        std::error_code ec;
        // With an error code this call does not throw; a folder that could not be made shows up
        // when the PNG fails to open.
        std::filesystem::create_directories(dir, ec);
        if (!WriteRgbaPng((dir / "rapitum.png").string(), Scaled(hero, side))) {
            std::fprintf(stderr, "cannot write %s\n", (dir / "rapitum.png").c_str());
            ++faults;
        }
    }
    std::string error;
    // Comes after the loop, which creates OUTDIR on the way to the icon folders. Magenta stays in
    // the pixels here.
    if (!WriteBmp((out / "icon.bmp").string(), Scaled(hero, 64), error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        ++faults;
    }
    return faults == 0 ? 0 : 1;
}
