// Pictures every demo scene may draw: a 256 x 256 landscape with strong
// colours and edges (for blends and effects) and a 64 x 64 keyed sprite.
#include <cmath>
#include "art/bmp.h"
#include "art/raster.h"
#include "demo/demo_data.h"

namespace {

Image Landscape() {
    Image img(256, 256);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            // Sky fading to the horizon, then a checkered field.
            if (y < 150) img.Set(x, y, Rgb{static_cast<std::uint8_t>(40 + y / 2), static_cast<std::uint8_t>(90 + y / 2), 230});
            else img.Set(x, y, ((x / 16 + y / 16) & 1) ? Rgb{40, 150, 60} : Rgb{70, 190, 80});
        }
    FillEllipse(img, 200, 50, 24, 24, Rgb{255, 220, 60});
    FillPolygon(img, {{0, 150}, {70, 60}, {140, 150}}, MakeShade(Rgb{120, 110, 140}));
    FillPolygon(img, {{90, 150}, {170, 40}, {250, 150}}, MakeShade(Rgb{140, 130, 160}));
    FillRect(img, 20, 190, 60, 40, Rgb{200, 60, 50});
    FillPolygon(img, {{14, 190}, {50, 165}, {86, 190}}, Rgb{120, 40, 30});
    for (int i = 0; i < 8; ++i) Line(img, 128 + 12 * i, 255, 160 + 4 * i, 160, 2, Rgb{230, 230, 230});
    return img;
}

Image Sprite() {
    Image img(64, 64, Magenta);
    FillEllipse(img, 32, 34, 26, 26, MakeShade(Rgb{240, 120, 40}));
    FillEllipse(img, 24, 28, 5, 7, Rgb{255, 255, 255});
    FillEllipse(img, 40, 28, 5, 7, Rgb{255, 255, 255});
    FillEllipse(img, 25, 30, 2, 3, Rgb{16, 16, 16});
    FillEllipse(img, 41, 30, 2, 3, Rgb{16, 16, 16});
    Arc(img, 32, 38, 12, 20, 160, 2, Rgb{90, 30, 10});
    Outline(img, Magenta, Rgb{40, 20, 10});
    return img;
}

}  // namespace

bool WriteDemoPictures(const std::string& dir, std::string* error) {
    return WriteBmp(dir + "/landscape.bmp", Landscape(), *error) && WriteBmp(dir + "/sprite.bmp", Sprite(), *error);
}
