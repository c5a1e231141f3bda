// Pictures of the effects scene: a 96 x 96 sprite on black (value 0, what
// every effect draw leaves out) and a 128 x 128 texture that tiles, for the
// tunnel and the floor.
#include <cmath>
#include "art/bmp.h"
#include "art/raster.h"
#include "demo/demo_data.h"

namespace {

// A glowing eight-pointed star with a ring, bright edges against black.
Image EffectSprite() {
    Image img(96, 96, Black);
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 96; ++x) {
            const float dx = x - 47.5f, dy = y - 47.5f;
            const float r = std::sqrt(dx * dx + dy * dy), a = std::atan2(dy, dx);
            const float star = 22.0f + 16.0f * std::fabs(std::cos(4.0f * a));
            if (r < star) {
                const float t = r / star;
                img.Set(x, y, Rgb{255, static_cast<std::uint8_t>(230 - 150 * t), static_cast<std::uint8_t>(80 * (1 - t))});
            } else if (r > 40.0f && r < 46.0f) {
                img.Set(x, y, Rgb{60, static_cast<std::uint8_t>(120 + 2 * y), 255});
            }
        }
    FillEllipse(img, 47.5f, 47.5f, 7, 7, Rgb{255, 255, 255});
    return img;
}

// Bricks in two tones with mortar lines; tiles seamlessly at 128 x 128.
Image Texture() {
    Image img(128, 128, Rgb{50, 40, 60});
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 5; ++col) {
            const int x = col * 32 + (row % 2) * 16 - 16, y = row * 16;
            const Rgb c = (row + col) % 3 == 0 ? Rgb{190, 90, 60} : (row + col) % 3 == 1 ? Rgb{160, 70, 50} : Rgb{210, 140, 70};
            for (int v = 1; v < 15; ++v)
                for (int u = 1; u < 31; ++u) {
                    const int px = x + u;
                    if (px < 0 || px >= 128) continue;
                    img.Set(px, y + v, Scale(c, 0.8f + 0.2f * static_cast<float>((u * 7 + v * 3) % 5) / 4.0f));
                }
        }
    return img;
}

}  // namespace

bool WriteEffectPictures(const std::string& dir, std::string* error) {
    return WriteBmp(dir + "/effect_sprite.bmp", EffectSprite(), *error) &&
           WriteBmp(dir + "/effect_texture.bmp", Texture(), *error);
}
