// Picture packs: five pictures loaded from the generator's pack, one object
// whose picture is swapped through the pack, and the framework's converter
// making a pack of its own from the BMP folder (on a display of more than
// 16 bits) and the pictures read back from it.
#include <cstring>
#include "demo/demo.h"
#include "draw/blit.h"
#include "draw/display.h"
#include "draw/fill.h"
#include "draw/objects.h"
#include "draw/packs.h"
#include "system/key_codes.h"

namespace {

constexpr int kPictures = 5;
const char* const kNames[kPictures] = {"gem.bmp", "star.bmp", "heart.bmp", "dusk.bmp", "ship.bmp"};
constexpr char kGivenPack[] = "demo\\pictures.pak";
constexpr char kOwnPack[] = "demo\\converted.pak";

int g_objects[kPictures];
int g_swapped;      // the object SwapPack refills
int g_shown;        // which picture it holds
int g_converted;    // 1 after a successful conversion, -1 after a refused one
const char* g_pack = kGivenPack;

void LoadAll() {
    elDraw::SetPackFile(g_pack);
    for (int i = 0; i < kPictures; ++i) {
        if (g_objects[i] == 0) g_objects[i] = elDraw::LoadPack(kNames[i], 2);
        else elDraw::SwapPack(kNames[i], g_objects[i], 2);
    }
    if (g_swapped == 0) g_swapped = elDraw::LoadPack(kNames[g_shown], 2);
    else elDraw::SwapPack(kNames[g_shown], g_swapped, 2);
}

void Enter() {
    elDraw::SetColorKey(0);   // black is transparent; the pack keeps near-black at blue 1
    g_pack = kGivenPack;
    g_shown = 0;
    g_converted = 0;
    LoadAll();
}

void Leave() {
    for (int& o : g_objects) {
        elDraw::ReleaseObject(o);
        o = 0;
    }
    elDraw::ReleaseObject(g_swapped);
    g_swapped = 0;
}

void Frame() {
    const int depth = elDraw::DisplayDepth();
    if (DemoPressed(elSystem::VK_SPACE) && g_swapped) {
        g_shown = (g_shown + 1) % kPictures;
        elDraw::SwapPack(kNames[g_shown], g_swapped, 2);
    }
    if (DemoPressed('C')) {
        // Refused (with the framework's box) on 16 bits: colours read back from
        // a 16-bit surface have lost their low bits.
        g_converted = elDraw::Convert(kOwnPack, "demo\\pack", 1) == 1 ? 1 : -1;
        if (g_converted == 1) {
            g_pack = kOwnPack;
            LoadAll();
        }
    }
    if (DemoPressed('G')) {
        g_pack = kGivenPack;
        LoadAll();
    }

    DemoText(40, DemoTop + 10, "Space: swap the big picture through the pack    C: convert demo\\pack\\*.bmp    G: the given pack");
    DemoText(40, DemoTop + 30, "Display: %d bits.  Reading %s", depth, elDraw::PackFilePath);
    if (depth <= 16)
        DemoText(40, DemoTop + 50, "Converting needs more than 16 bits: start the demo with RAPITUM_DEPTH=32.");
    else if (g_converted == 1)
        DemoText(40, DemoTop + 50, "Converted: every picture now comes from %s.", kOwnPack);
    else if (g_converted == -1)
        DemoText(40, DemoTop + 50, "The conversion failed.");

    // Each picture over a grey band, so black shows as transparent and the
    // darkest shades as the near-black the pack keeps.
    elDraw::FillRect(20, 130, 780, 230, elDraw::HalfMask);
    for (int i = 0; i < kPictures; ++i) {
        const int o = g_objects[i], x = 40 + 150 * i;
        if (o == 0) continue;
        const elDraw::DrawObject& r = elDraw::ObjectTable[o];
        elDraw::Draw(x, 150, o, 0, 0, r.Width, r.Height);
        DemoText(x, 240, "%d: %s", o, r.Name);
        DemoText(x, 260, "%dx%d pack %d", r.Width, r.Height, r.FromPack);
    }
    if (g_swapped) {
        const elDraw::DrawObject& r = elDraw::ObjectTable[g_swapped];
        DemoText(40, 310, "Object %d, swapped in place: %s", g_swapped, r.Name);
        elDraw::DrawStretched(300, 340, g_swapped, 0, 0, r.Width, r.Height, 4 * r.Width, 4 * r.Height);
    }
}

}  // namespace

extern const DemoScene PacksScene = {"packs", "Picture packs: load, swap and convert", Enter, Frame, Leave};
