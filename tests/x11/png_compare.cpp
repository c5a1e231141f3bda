// Exits 0 when two PNG files hold the same pixels; else says where they differ.
#include <png.h>
#include <cstdio>
#include <vector>

namespace {
// Decodes two PNG files to RGB bytes and compares them pixel by pixel, printing the first three
// differences and the rectangle that holds them all. The sizes are compared first, because the
// loop indexes both buffers by the length of one. The exit status is 1 for a difference and 2 for
// bad arguments or an unreadable file.
bool Read(const char* path, std::vector<unsigned char>* rgb, png_uint_32* w, png_uint_32* h) {
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&img, path)) return false;
    // Set before PNG_IMAGE_SIZE, which works out the buffer from the format: at three bytes a
    // pixel, 800 x 600 needs 1440000.
    img.format = PNG_FORMAT_RGB;
    rgb->resize(PNG_IMAGE_SIZE(img));
    *w = img.width;
    *h = img.height;
    return png_image_finish_read(&img, nullptr, rgb->data(), 0, nullptr) != 0;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    std::vector<unsigned char> a, b;
    png_uint_32 aw, ah, bw, bh;
    if (!Read(argv[1], &a, &aw, &ah) || !Read(argv[2], &b, &bw, &bh)) {
        std::fprintf(stderr, "cannot read the pictures\n");
        return 2;
    }
    if (aw != bw || ah != bh) {
        std::fprintf(stderr, "sizes differ: %ux%u and %ux%u\n", aw, ah, bw, bh);
        return 1;
    }
    // Where they differ and how, so that a failure seen once can be read from its log.
    long differ = 0;
    // The bounds start inside out, so the first differing pixel sets all four.
    std::size_t left = aw, top = ah, right = 0, bottom = 0;
    for (std::size_t i = 0; i < a.size(); i += 3) {
        if (a[i] == b[i] && a[i + 1] == b[i + 1] && a[i + 2] == b[i + 2]) continue;
        const std::size_t x = (i / 3) % aw, y = (i / 3) / aw;
        if (differ++ < 3)
            std::fprintf(stderr, "(%zu, %zu): %02X%02X%02X against %02X%02X%02X\n", x, y, a[i], a[i + 1], a[i + 2],
                         b[i], b[i + 1], b[i + 2]);
        left = x < left ? x : left, right = x > right ? x : right;
        top = y < top ? y : top, bottom = y > bottom ? y : bottom;
    }
    if (differ)
        std::fprintf(stderr, "%ld pixels differ, within (%zu, %zu) to (%zu, %zu)\n", differ, left, top, right, bottom);
    return differ ? 1 : 0;
}
