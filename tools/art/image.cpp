// The generator's in-memory pictures.
#include "art/image.h"

// Creates pictures and copies pixels between them; Paste writes through Set, which drops what
// falls outside, while Crop and MirrorX return new pictures and leave this one unchanged.
Image::Image(int width, int height, Rgb fill)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, fill) {}

void Image::Paste(const Image& src, int x, int y, const Rgb* key) {
    for (int sy = 0; sy < src.Height(); ++sy)
        for (int sx = 0; sx < src.Width(); ++sx) {
            Rgb c = src.At(sx, sy);
            if (key && c == *key) continue;
            Set(x + sx, y + sy, c);
        }
}

Image Image::Crop(int x, int y, int w, int h) const {
    // Starts black, so any part of the crop beyond the source's edge stays black.
    Image out(w, h);
    for (int yy = 0; yy < h; ++yy)
        for (int xx = 0; xx < w; ++xx)
            if (Inside(x + xx, y + yy)) out.Set(xx, yy, At(x + xx, y + yy));
    return out;
}

Image Image::MirrorX() const {
    Image out(width_, height_);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) out.Set(width_ - 1 - x, y, At(x, y));
    return out;
}
