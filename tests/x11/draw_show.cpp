// The display in the real window: a picture drawn keyed, opaque and clipped
// over a filled background, presented every frame until the window closes.
// With --check FILE.ppm it compares a screenshot of the window with what
// those draws must show instead.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include "draw/draw.h"
#include "platform/bitmap.h"
#include "platform/paths.h"
#include "platform/platform.h"
#include "system/bounded_text.h"
#include "system/pacing.h"
#include "system/program_path.h"
#include "system/scene.h"
#include "support/x11_program.h"
#include "system/shell.h"
#include "test_bmp.h"

namespace {

// Draws a generated sprite three ways over blue, or checks a screenshot by working out every pixel
// again. Sprite supplies both the BMP that GameInit writes and the colours Expected returns, and
// kPlacements drives both the drawing and the check, so a change to either reaches both sides.
// GameInit has to load the picture before GameFrame can draw it. Colours in this code keep red in
// the low byte.
constexpr std::uint32_t kRed = 0x0000FF, kGreen = 0x00FF00, kBlue = 0xFF0000;

// 64 x 64: a green stripe on the left, red elsewhere, a black (keyed) hole.
std::uint32_t Sprite(int x, int y) {
    if (x >= 16 && x < 48 && y >= 16 && y < 48) return 0;
    return x < 8 ? kGreen : kRed;
}

struct Placement {
    int x, y;
    bool keyed;
};
// Keyed, opaque, and cut off by the bottom-right corner of the screen.
constexpr Placement kPlacements[] = {{100, 100, true}, {300, 100, false}, {770, 570, true}};

// The first placement with a visible pixel here decides, else the background shows. (120, 120)
// falls in the keyed hole and is blue, while (320, 120) falls in the opaque copy's hole and is
// black. This matches the screen only while placements do not overlap, because there the last one
// drawn would win.
std::uint32_t Expected(int x, int y) {
    for (const Placement& p : kPlacements) {
        int sx = x - p.x, sy = y - p.y;
        if (sx < 0 || sy < 0 || sx >= 64 || sy >= 64) continue;
        std::uint32_t c = Sprite(sx, sy);
        if (c != 0 || !p.keyed) return c;
    }
    return kBlue;
}

int sprite = 0;

// Returns 0 for a match, 1 for a wrong size or wrong pixels, and 2 when the file cannot be read as
// expected.
int Check(const char* file) {
    std::FILE* f = std::fopen(file, "rb");
    if (!f) return 2;
    int w = 0, h = 0, max = 0;
    // The fgetc takes the single white-space byte that ends the header. White space in the scan
    // format could also swallow pixel bytes that happen to look like it.
    if (std::fscanf(f, "P6 %d %d %d", &w, &h, &max) != 3 || max != 255 || std::fgetc(f) == EOF) {
        std::fclose(f);
        std::fprintf(stderr, "%s: not a binary PPM\n", file);
        return 2;
    }
    if (w != 800 || h != 600) {
        std::fclose(f);
        std::fprintf(stderr, "screenshot is %d x %d\n", w, h);
        return 1;
    }
    int wrong = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            unsigned char rgb[3];
            if (std::fread(rgb, 1, 3, f) != 3) {
                std::fclose(f);
                return 2;
            }
            std::uint32_t want = Expected(x, y);
            const int channels[3] = {static_cast<int>(want & 0xFF), static_cast<int>((want >> 8) & 0xFF),
                                     static_cast<int>((want >> 16) & 0xFF)};
            bool close = true;
            // A 16-bit display may keep only five bits of a channel, so 255 can come back as 248,
            // which is 7 off and still passes.
            for (int c = 0; c < 3; ++c) close = close && std::abs(rgb[c] - channels[c]) <= 8;
            if (!close && wrong++ == 0)
                std::fprintf(stderr, "(%d, %d) shows %d %d %d, not %d %d %d\n", x, y, rgb[0], rgb[1], rgb[2],
                             channels[0], channels[1], channels[2]);
        }
    }
    std::fclose(f);
    if (wrong) std::fprintf(stderr, "%d pixels differ\n", wrong);
    return wrong ? 1 : 0;
}

}  // namespace

void GameInit() {
    elDraw::Screen(800, 600, 1);
    char name[300], path[512];
    elSystem::CopyCut(name, sizeof name, elSystem::ProgramPath(0));
    elSystem::AppendCut(name, sizeof name, "BMP\\sprite.bmp");
    // The file has to be written before LoadObject below asks for it.
    if (plat::ResolvePath(name, path, sizeof path)) drawtest::WriteTestBmp(path, 64, 64, Sprite);
    sprite = elDraw::LoadObject("BMP\\sprite.bmp", 2);
    elSystem::SetFrameRate(60);
    elSystem::Scene = 1;
}

void GameFrame() {
    // The fill takes a value in the display's own format, so full blue is built from the channel:
    // a 5-bit blue at shift 0 gives 31.
    const elDraw::ChannelFormat& blue = elDraw::PixelFormatInfo.Channel[elDraw::BlueChannel];
    elDraw::FillRect(0, 0, 800, 600, blue.Max << blue.Shift);
    for (const Placement& p : kPlacements) {
        if (p.keyed)
            elDraw::Draw(p.x, p.y, sprite, 0, 0, 64, 64);
        else
            elDraw::DrawOpaque(p.x, p.y, sprite, 0, 0, 64, 64);
    }
    elDraw::Flip();
}

int main(int argc, char** argv) { return RunX11Program(argc, argv, Check); }
