// An RGB picture in memory: what every painter draws into and what the BMP and
// PNG writers store.
#pragma once
#include <cstdint>
#include <vector>

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(Rgb, Rgb) = default;
};

constexpr Rgb Black{0, 0, 0};
// The background of the pictures keyed on their own top-left pixel.
constexpr Rgb Magenta{255, 0, 255};

class Image {
public:
    Image() = default;
    Image(int width, int height, Rgb fill = Black);

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    Rgb At(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
    // Writes outside the picture are dropped, so painters may overhang.
    void Set(int x, int y, Rgb c) {
        if (Inside(x, y)) pixels_[static_cast<std::size_t>(y) * width_ + x] = c;
    }
    // Copies src with its top-left corner at (x, y); pixels equal to key are skipped.
    void Paste(const Image& src, int x, int y, const Rgb* key = nullptr);
    Image Crop(int x, int y, int w, int h) const;
    Image MirrorX() const;

private:
    int width_ = 0, height_ = 0;
    std::vector<Rgb> pixels_;
};
