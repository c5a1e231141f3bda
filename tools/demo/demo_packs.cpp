// The packs scene's data: a folder of small keyed pictures (demo/pack/) for
// the framework's converter, and the same pictures already packed
// (demo/pictures.pak), so the scene can load from a pack on any display.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include "art/bmp.h"
#include "art/raster.h"
#include "demo/demo_data.h"

namespace {

struct Picture {
    const char* file;   // in demo/pack/
    Image image;
};

Image Gem() {
    Image img(48, 48, Black);
    FillPolygon(img, {{24, 4}, {44, 18}, {24, 44}, {4, 18}}, MakeShade(Rgb{60, 200, 230}));
    Line(img, 4, 18, 44, 18, 1, Rgb{200, 250, 255});
    Line(img, 24, 4, 24, 44, 1, Rgb{30, 120, 160});
    return img;
}

Image Star() {
    Image img(48, 48, Black);
    std::vector<Pt> pts;
    for (int i = 0; i < 10; ++i) {
        const float a = static_cast<float>(-M_PI / 2 + i * M_PI / 5), r = i % 2 ? 9.0f : 21.0f;
        pts.push_back(Pt{24 + r * std::cos(a), 25 + r * std::sin(a)});
    }
    FillPolygon(img, pts, MakeShade(Rgb{250, 210, 40}));
    return img;
}

Image Heart() {
    Image img(48, 48, Black);
    const Shade red = MakeShade(Rgb{220, 40, 60});
    FillEllipse(img, 16, 18, 11, 11, red);
    FillEllipse(img, 32, 18, 11, 11, red);
    FillPolygon(img, {{6, 22}, {42, 22}, {24, 42}}, red);
    return img;
}

// Shades down to almost black: the darkest ones keep blue 1 in the pack, so
// they stay visible where pure black is transparent.
Image Dusk() {
    Image img(64, 32, Black);
    for (int y = 4; y < 28; ++y)
        for (int x = 4; x < 60; ++x) {
            const auto v = static_cast<std::uint8_t>((x - 4) * 2);
            img.Set(x, y, Rgb{v, v, static_cast<std::uint8_t>(v + 1)});
        }
    return img;
}

Image Ship() {
    Image img(64, 40, Black);
    FillPolygon(img, {{4, 30}, {60, 30}, {50, 38}, {12, 38}}, MakeShade(Rgb{150, 90, 40}));
    FillRect(img, 30, 4, 3, 26, Rgb{90, 60, 30});
    FillPolygon(img, {{33, 5}, {56, 26}, {33, 26}}, MakeShade(Rgb{240, 240, 230}));
    FillPolygon(img, {{29, 8}, {29, 26}, {10, 26}}, MakeShade(Rgb{230, 120, 90}));
    return img;
}

// One pack record: width, height, the upper-cased name with its terminator,
// then a 15-bit word a pixel (pure black 0, near-black kept at blue 1).
void AppendRecord(std::vector<std::uint8_t>* out, const char* name, const Image& img) {
    auto put16 = [&](unsigned v) {
        out->push_back(static_cast<std::uint8_t>(v));
        out->push_back(static_cast<std::uint8_t>(v >> 8));
    };
    put16(static_cast<unsigned>(img.Width()));
    put16(static_cast<unsigned>(img.Height()));
    for (const char* c = name; *c; ++c) out->push_back(static_cast<std::uint8_t>(*c >= 'a' && *c <= 'z' ? *c - 32 : *c));
    out->push_back(0);
    for (int y = 0; y < img.Height(); ++y)
        for (int x = 0; x < img.Width(); ++x) {
            const Rgb c = img.At(x, y);
            unsigned r = c.r >> 3, g = c.g >> 3, b = c.b >> 3;
            if (c.r | c.g | c.b) b |= (r | g | b) == 0;
            put16(r << 10 | g << 5 | b);
        }
}

}  // namespace

bool WriteDemoPacks(const std::string& dir, std::string* error) {
    // In name order, as the framework's converter finds them, so that its pack
    // of demo/pack/ is this one byte for byte.
    const Picture pictures[] = {
        {"dusk.bmp", Dusk()}, {"gem.bmp", Gem()}, {"heart.bmp", Heart()}, {"ship.bmp", Ship()}, {"star.bmp", Star()},
    };
    std::error_code ec;
    std::filesystem::create_directories(dir + "/pack", ec);
    std::vector<std::uint8_t> pack;
    for (const Picture& p : pictures) {
        if (!WriteBmp(dir + "/pack/" + p.file, p.image, *error)) return false;
        AppendRecord(&pack, p.file, p.image);
    }
    const std::string path = dir + "/pictures.pak";
    std::FILE* f = std::fopen(path.c_str(), "wb");
    const bool ok = f && std::fwrite(pack.data(), 1, pack.size(), f) == pack.size();
    if (!f || std::fclose(f) != 0 || !ok) {
        *error = "cannot write " + path;
        return false;
    }
    return true;
}
