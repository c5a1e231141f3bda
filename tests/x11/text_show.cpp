// Text in the real window: four formatted lines in the default style and a
// wrapped paragraph in a framed box, presented every frame until the window
// closes. With --check FILE.ppm it checks a screenshot: each line a band of
// exactly its text cells holding only white and dark blue, black around it.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include "draw/draw.h"
#include "draw/fonts.h"
#include "draw/text.h"
#include "platform/fonts.h"
#include "platform/platform.h"
#include "system/pacing.h"
#include "system/scene.h"
#include "support/gothic12.h"
#include "support/x11_program.h"
#include "system/shell.h"

namespace {

// Draws a fixed text scene and verifies a screenshot of it. The table of lines and the box
// constants are shared by both halves: GameFrame draws from them and Check derives the expected
// pixel positions from them, so moving an entry moves its test too. main hands Check to the
// program runner. Check returns 2 when the image can't be used, 1 when pixels differ and 0 when
// all tests pass.
struct Line {
    int x, y;
    const char* format;
    int value;
    // The text after formatting, used only to measure the band. It must be kept in step with
    // format and value by hand.
    const char* shown;
};
constexpr Line kLines[] = {
    {40, 40, "PCのHP=%d", 18, "PCのHP=18"},
    {40, 70, "GAME_OVER", 0, "GAME_OVER"},
    {40, 100, "ドラゴンのHP=%d", 12, "ドラゴンのHP=12"},
    {40, 130, "あたった！！", 0, "あたった！！"},
};
constexpr int kBoxLeft = 40, kBoxTop = 170, kBoxRight = 300, kBoxBottom = 290;
constexpr const char* kParagraph =
    "ドラゴンの炎をよけながら、仲間を投げて戦おう。Words of a long line wrap inside the box "
    "at their spaces, and Japanese text between any two characters.";

int CellWidth(const char* text) { return Gothic12Extent(text).cx; }

bool Near(const unsigned char* rgb, int r, int g, int b) {
    // The tolerance is 8 per channel, so dark blue (0, 0, 128) accepts a blue value from 120 to
    // 136.
    return std::abs(rgb[0] - r) <= 8 && std::abs(rgb[1] - g) <= 8 && std::abs(rgb[2] - b) <= 8;
}

int Check(const char* file) {
    std::FILE* f = std::fopen(file, "rb");
    if (!f) return 2;
    int w = 0, h = 0, max = 0;
    // The fgetc eats the single whitespace byte after the maximum value; without it every pixel
    // would be read one byte out of place.
    if (std::fscanf(f, "P6 %d %d %d", &w, &h, &max) != 3 || max != 255 || std::fgetc(f) == EOF || w != 800 ||
        h != 600) {
        std::fclose(f);
        std::fprintf(stderr, "%s: not an 800 x 600 binary PPM\n", file);
        return 2;
    }
    // Static because 600 * 800 * 3 is 1,440,000 bytes, a lot for a stack.
    static unsigned char image[600][800][3];
    bool complete = std::fread(image, 1, sizeof image, f) == sizeof image;
    std::fclose(f);
    if (!complete) return 2;
    int wrong = 0;
    for (const Line& line : kLines) {
        int width = CellWidth(line.shown), white = 0;
        // The band and a margin of 3 pixels around it.
        for (int y = line.y - 3; y < line.y + 12 + 3; ++y) {
            for (int x = line.x - 3; x < line.x + width + 3; ++x) {
                const unsigned char* p = image[y][x];
                bool inBand = x >= line.x && x < line.x + width && y >= line.y && y < line.y + 12;
                bool ok = inBand ? Near(p, 255, 255, 255) || Near(p, 0, 0, 128) : Near(p, 0, 0, 0);
                white += inBand && Near(p, 255, 255, 255);
                // Every bad pixel counts, but only the first five are printed; the counter runs on
                // through the later tests.
                if (!ok && wrong++ < 5)
                    std::fprintf(stderr, "\"%s\": (%d, %d) shows %d %d %d\n", line.format, x, y, p[0], p[1], p[2]);
            }
        }
        // A band of plain background would pass the colour test above, so some white ink is
        // required as well.
        if (white < 40) {
            std::fprintf(stderr, "\"%s\": only %d white pixels\n", line.format, white);
            ++wrong;
        }
    }
    // The paragraph: ink on several lines, none outside the box.
    int rows = 0;
    // Starts and ends one pixel inside the frame, whose own white would otherwise count as ink on
    // every row.
    for (int y = kBoxTop + 1; y < kBoxBottom - 1; ++y) {
        bool ink = false;
        for (int x = kBoxLeft + 1; x < kBoxRight - 1; ++x) ink |= Near(image[y][x], 255, 255, 255);
        rows += ink;
    }
    for (int x = kBoxRight + 1; x < 800; ++x)
        for (int y = kBoxTop; y < kBoxBottom; ++y)
            if (!Near(image[y][x], 0, 0, 0) && wrong++ < 5) std::fprintf(stderr, "ink right of the box at (%d, %d)\n", x, y);
    // Four text lines with at least seven inked rows each, 28 in all, show that the paragraph
    // wrapped.
    if (rows < 4 * 7) {
        std::fprintf(stderr, "the paragraph has ink on %d rows only\n", rows);
        ++wrong;
    }
    return wrong ? 1 : 0;
}

}  // namespace

void GameInit() {
    // Check refuses a screenshot of any other size.
    elDraw::Screen(800, 600, 1);
    elSystem::SetFrameRate(60);
    elSystem::Scene = 1;
}

void GameFrame() {
    elDraw::Clear();
    for (const Line& line : kLines) elDraw::FormatText(line.x, line.y, line.format, line.value);
    elDraw::FillRectWhite(kBoxLeft, kBoxTop, kBoxRight, kBoxTop + 1);
    elDraw::FillRectWhite(kBoxLeft, kBoxBottom - 1, kBoxRight, kBoxBottom);
    elDraw::FillRectWhite(kBoxLeft, kBoxTop, kBoxLeft + 1, kBoxBottom);
    elDraw::FillRectWhite(kBoxRight - 1, kBoxTop, kBoxRight, kBoxBottom);
    // Set after the four formatted lines, so within a frame this style reaches only the paragraph.
    elDraw::SetFont(1, 12, 0, 0, 0, 0);
    elDraw::SetTextColors(0xFFFFFF, 0, 1);
    elDraw::DrawTextBox(kBoxLeft + 6, kBoxTop + 6, kBoxRight - 6, kBoxBottom - 6, kParagraph, 0);
    elDraw::EndText();
    elDraw::Flip();
}

int main(int argc, char** argv) { return RunX11Program(argc, argv, Check); }
