// Sprite text: a Japanese and English paragraph wrapped in a box, with the
// punctuation that hangs at line ends, revealed by the typewriter; each
// effect off and on; the plain and the smoothed rendering over a picture.
#include <cstdint>
#include "demo/demo.h"
#include "draw/draw.h"
#include "draw/fonts.h"
#include "draw/sprite_text.h"
#include "system/key_codes.h"

namespace {

using namespace elDraw;

// The pieces join into one string without a line break in it, so each new line seen in the box
// comes from wrapping.
constexpr char kParagraph[] =
    "吾輩は猫である。名前はまだ無い。生れた所は知らぬ。どこで生れたかとんと見当がつかぬ。"
    "The cat has no name yet, and does not know where it was born. "
    "何でも薄暗いじめじめした所でニャーニャー泣いていた事だけは記憶している、"
    "吾輩はここで始めて人間というものを見た。";
constexpr int kBoxLeft = 40, kBoxTop = 84, kBoxRight = 401, kBoxBottom = 252;
constexpr float kInterval = 0.03f;   // seconds a character

// The left panel ends at 40 + 350 = 390, which leaves 20 pixels before the right one at 410.
constexpr int kPanelTop = 312, kPanelBottom = 552, kPanelWidth = 350;
constexpr int kPlainLeft = 40, kSmoothLeft = 410;

int g_picture = 0;
// The flags and g_smooth keep their values when the scene is left; Enter resets only the reveal.
int g_flags = 0;
bool g_smooth = true;
bool g_restart = true;
bool g_whole = false;
// g_shown and g_timer carry the state of the reveal from one frame to the next, because Paragraph
// prepares the text anew each time.
int g_shown = 0;
float g_timer = 0.0f;

// A colour as a value of the back buffer's format.
std::uint32_t Value(int r, int g, int b) {
    // Scales 0..255 to 0..Max before shifting into place: with a Max of 31, 140 becomes 140 * 31 /
    // 255 = 17. Multiplying first matters, since v / 255 alone would be 0 for everything below
    // 255.
    auto channel = [](const ChannelFormat& c, int v) { return (static_cast<std::uint32_t>(v) * c.Max / 255) << c.Shift; };
    const ChannelFormat* c = PixelFormatInfo.Channel;
    return channel(c[RedChannel], r) | channel(c[GreenChannel], g) | channel(c[BlueChannel], b);
}

// The border is the larger rectangle showing one pixel around the smaller one, so the two fills
// must stay in this order. The panel reaches 8 pixels beyond the given box, plus that border.
void Panel(int left, int top, int right, int bottom) {
    FillRect(left - 9, top - 9, right + 9, bottom + 9, Value(120, 140, 190));
    FillRect(left - 8, top - 8, right + 8, bottom + 8, Value(22, 30, 52));
}

// Has the same parameters as Smooth, so that SideBySide can take either one as its render argument
// and draw identical samples with both.
void Plain(int x, int y, int size, const char* text, int flags, std::uint32_t color, std::uint32_t shadow) {
    SetFont(1, size, 0, 0, 0, 0);
    SetTextColors(color, shadow, 1);
    SpriteText(x, y, 800, 600, text, flags);
    EndText();
}

// A smoothed text is closed with EndSmoothText, a plain one with EndText; the calls are not mixed.
void Smooth(int x, int y, int size, const char* text, int flags, std::uint32_t color, std::uint32_t shadow) {
    SetSmoothFont(1, size);
    SetTextColors(color, shadow, 1);
    SmoothText(x, y, 800, 600, text, flags);
    EndSmoothText();
}

// One row of the effects table: the flag off, then on.
void EffectRow(int y, const char* name, int flag, const char* sample) {
    DemoText(458, y + 2, "%s", name);
    Plain(574, y, 16, sample, 0, 0xFFFFFF, 0x2080FF);
    Plain(670, y, 16, sample, flag, 0xFFFFFF, 0x2080FF);
}

void SideBySide(int left, void (*render)(int, int, int, const char*, int, std::uint32_t, std::uint32_t)) {
    // When the picture could not be loaded, the samples are still drawn, only without it. The 256
    // x 256 source is stretched to 350 x 240.
    if (g_picture) DrawStretchedOpaque(left, kPanelTop, g_picture, 0, 0, 256, 256, kPanelWidth, kPanelBottom - kPanelTop);
    render(left + 14, kPanelTop + 20, 24, "ラピトゥム！", TextShadow, 0xFFFFFF, 0x502010);
    render(left + 14, kPanelTop + 60, 24, "Smooth edges", TextShadow, 0xFFFFFF, 0x502010);
    // These two lines pass no flags, so they are drawn dark and without the shadow of the two
    // above.
    render(left + 14, kPanelTop + 150, 20, "滑らかな文字、", 0, 0x301808, 0);
    render(left + 14, kPanelTop + 180, 20, "over the picture.", 0, 0x301808, 0);
}

void Paragraph() {
    // The reveal draws from FontSprite, which every text above overwrote, so
    // the paragraph is rendered again each frame; the scene keeps how far it got.
    if (g_smooth) {
        SetSmoothFont(1, 16);
        SetTextColors(0xFFFFFF, 0x804020, 1);
        PrepareSmoothText(kBoxLeft, kBoxTop, kBoxRight, kBoxBottom, kParagraph, g_flags);
        EndSmoothText();
    } else {
        SetFont(1, 16, 0, 0, 0, 0);
        SetTextColors(0xFFFFFF, 0x804020, 1);
        PrepareSpriteText(kBoxLeft, kBoxTop, kBoxRight, kBoxBottom, kParagraph, g_flags);
        EndText();
    }
    // Saved progress is put back after the text is prepared and before TypeText moves it on. On a
    // restart this is skipped, and the reveal begins from the state the preparation left.
    if (!g_restart) {
        TypeShown = g_shown;
        TypeTimer = g_timer;
    }
    g_restart = false;
    // An interval of 0 is how the rest of the text is made to appear at once.
    TypeText(g_whole ? 0.0f : kInterval);
    // Kept right after the step, for the next frame to put back.
    g_shown = TypeShown;
    g_timer = TypeTimer;
}

void Enter() {
    g_picture = LoadObject("demo\\landscape.bmp", 1);
    g_restart = true;
    g_whole = false;
}

void Leave() {
    if (g_picture) ReleaseObject(g_picture);
    // Cleared so that SideBySide and a repeated Leave do not use a released number.
    g_picture = 0;
}

void Frame() {
    // Entry i belongs to key '1' + i. The last entry sets two bits at once, so pressing 4 takes
    // g_flags from 0 to 6 and, pressed again, back to 0.
    static const int kFlagKeys[] = {TextShadow, TextWiden, TextThicken, 6};
    bool changed = DemoPressed(elSystem::VK_SPACE);
    for (int i = 0; i < 4; ++i) {
        if (!DemoPressed('1' + i)) continue;
        g_flags ^= kFlagKeys[i];
        changed = true;
    }
    if (DemoPressed('S')) {
        g_smooth = !g_smooth;
        changed = true;
    }
    // The comma joins both assignments under the if: any change of text style types the paragraph
    // from the start. Return is tested afterwards, so pressed together with Space it still shows
    // everything.
    if (changed) g_restart = true, g_whole = false;
    if (DemoPressed(elSystem::VK_RETURN)) g_whole = true;

    DemoText(40, DemoTop + 8, "Space: type again  Return: show all  S: smoothed / plain  1-4: shadow, widen, thicken, spacing");
    // Paragraph runs last, so g_shown is the count from the previous frame. Both figures are one
    // less than the counters and the first is held within 0 and the total: with a CharBoxCount of
    // 101, a g_shown of 40 reads 39 of 100, 102 reads 100 of 100, and 0 or 1 reads 0.
    DemoText(40, DemoTop + 28, "%s, flags 0x%03X: %d of %d characters shown", g_smooth ? "SmoothText" : "SpriteText",
             g_flags, g_shown > CharBoxCount ? CharBoxCount - 1 : g_shown > 1 ? g_shown - 1 : 0,
             CharBoxCount - 1);
    Panel(kBoxLeft, kBoxTop, kBoxRight, kBoxBottom);
    // Two pixels drawn, two left out, down the column at kBoxRight.
    for (int y = kBoxTop; y < kBoxBottom; y += 4) FillRect(kBoxRight, y, kBoxRight + 1, y + 2, Value(90, 110, 160));
    DemoText(kBoxLeft, kBoxBottom - 32, "Dotted: the right edge. Commas, stops and spaces");
    DemoText(kBoxLeft, kBoxBottom - 14, "that cross it stay on their line; the rest wrap.");
    Panel(458, kBoxTop, 760, kBoxBottom);
    DemoText(574, kBoxTop, "off");
    DemoText(670, kBoxTop, "on");
    EffectRow(kBoxTop + 22, "0x100 shadow", TextShadow, "文字Aa");
    EffectRow(kBoxTop + 52, "0x200 widen", TextWiden, "文字Aa");
    EffectRow(kBoxTop + 82, "0x400 thicken", TextThicken, "文字Aa");
    // The sample has a line break because spacing between lines needs two lines to be seen.
    EffectRow(kBoxTop + 112, "8 spacing", 8, "行\n間");

    DemoText(kPlainLeft, kPanelTop - 30, "SpriteText: the font's own pixels");
    DemoText(kSmoothLeft, kPanelTop - 30, "SmoothText: halved from twice the size");
    SideBySide(kPlainLeft, Plain);
    SideBySide(kSmoothLeft, Smooth);

    Paragraph();
}

}  // namespace

extern const DemoScene TextScene = {"text", "Sprite text: wrapping, effects, smoothing, typewriter", Enter, Frame, Leave};
