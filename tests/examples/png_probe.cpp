// Checks pixels of a PNG: "at X Y RRGGBB" (within 8 a channel) and
// "count X0 Y0 X1 Y1 RRGGBB MIN" (at least MIN such pixels in the box).
#include <png.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Loads a PNG as 8-bit RGB and runs the command line's checks in order. A failed check is reported
// on stderr and the rest still run, but an unreadable picture or check ends the program at once.
// The exit code is 0 when all checks hold, 1 when some failed and 2 when something could not be
// read.
struct Picture {
    std::vector<unsigned char> rgb;
    int width = 0, height = 0;
};

bool Read(const char* path, Picture* p) {
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&img, path)) return false;
    // Must be set before PNG_IMAGE_SIZE, which depends on it. The rows then lie three bytes a
    // pixel without padding, as Near's index expects.
    img.format = PNG_FORMAT_RGB;
    p->rgb.resize(PNG_IMAGE_SIZE(img));
    p->width = static_cast<int>(img.width);
    p->height = static_cast<int>(img.height);
    return png_image_finish_read(&img, nullptr, p->rgb.data(), 0, nullptr) != 0;
}

bool Near(const Picture& p, int x, int y, unsigned long colour) {
    // A point outside the picture is a mismatch, so a count box may hang over the edge.
    if (x < 0 || y < 0 || x >= p.width || y >= p.height) return false;
    const unsigned char* c = &p.rgb[(static_cast<std::size_t>(y) * p.width + x) * 3];
    return std::abs(c[0] - static_cast<int>((colour >> 16) & 255)) <= 8 &&
           std::abs(c[1] - static_cast<int>((colour >> 8) & 255)) <= 8 &&
           std::abs(c[2] - static_cast<int>(colour & 255)) <= 8;
}

}  // namespace

int main(int argc, char** argv) {
    Picture p;
    if (argc < 2 || !Read(argv[1], &p)) {
        std::fprintf(stderr, "png_probe: cannot read %s\n", argc < 2 ? "(no file)" : argv[1]);
        return 2;
    }
    int failures = 0;
    for (int i = 2; i < argc;) {
        // A check with too few operands falls through to the last branch and returns 2.
        if (std::strcmp(argv[i], "at") == 0 && i + 3 < argc) {
            int x = std::atoi(argv[i + 1]), y = std::atoi(argv[i + 2]);
            unsigned long colour = std::strtoul(argv[i + 3], nullptr, 16);
            if (!Near(p, x, y, colour)) {
                std::fprintf(stderr, "png_probe: (%d, %d) is not %06lx\n", x, y, colour);
                ++failures;
            }
            i += 4;
        } else if (std::strcmp(argv[i], "count") == 0 && i + 6 < argc) {
            int x0 = std::atoi(argv[i + 1]), y0 = std::atoi(argv[i + 2]);
            int x1 = std::atoi(argv[i + 3]), y1 = std::atoi(argv[i + 4]);
            unsigned long colour = std::strtoul(argv[i + 5], nullptr, 16);
            int least = std::atoi(argv[i + 6]), found = 0;
            // The far edges are exclusive: 0 0 10 10 covers 100 pixels.
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) found += Near(p, x, y, colour);
            if (found < least) {
                std::fprintf(stderr, "png_probe: %d pixels of %06lx in (%d, %d)-(%d, %d), want %d\n", found, colour,
                             x0, y0, x1, y1, least);
                ++failures;
            }
            i += 7;
        } else {
            std::fprintf(stderr, "png_probe: cannot read the check at %s\n", argv[i]);
            return 2;
        }
    }
    return failures ? 1 : 0;
}
