/*
 * Paints sheets that show one plain outlined ellipse per cell; column and row are ignored, so the
 * cells of a sheet look alike. Most pictures go through a shared helper keyed on Magenta with a
 * Black outline. Two call MakeSheet directly with a Black key, where the ink must differ from
 * Black or MakeSheet would skip the outlining.
 */
#include "art/painters.h"
#include "art/raster.h"
#include "art/sheet.h"
namespace {
// Radii are a third of the cell: 48 by 48 gives 16, leaving 8 pixels free on each side.
Image Stub(int cols, int rows, int w, int h) {
    return MakeSheet(cols, rows, w, h, Magenta, Black, [w, h](Image& c, int, int) { FillEllipse(c, w / 2.f, h / 2.f, w / 3.f, h / 3.f, Rgb{200, 100, 50}); });
}
}
Image PaintArcher() { return MakeSheet(5, 5, 48, 48, Black, InkNearBlack, [](Image& c, int, int) { FillEllipse(c, 24, 24, 14, 14, Rgb{40, 160, 60}); }); }
Image PaintSentry() { return MakeSheet(2, 5, 48, 48, Black, InkNearBlack, [](Image& c, int, int) { FillEllipse(c, 24, 24, 14, 14, Rgb{140, 140, 160}); }); }
Image PaintBrawler() { return Stub(7, 5, 48, 48); }
Image PaintProwler() { return Stub(7, 5, 48, 48); }
Image PaintRoar() { return Stub(1, 1, 160, 80); }
Image PaintDragonShadow() { return Stub(1, 1, 260, 80); }
Image PaintDragonHead() { return Stub(3, 2, 180, 250); }
Image PaintDragonWings0() { return Stub(1, 1, 600, 250); }
Image PaintDragonWings1() { return Stub(1, 1, 600, 250); }
Image PaintDragonWings2() { return Stub(1, 1, 600, 250); }
Image PaintDragonWings3() { return Stub(1, 1, 600, 250); }
Image PaintDragonWings4() { return Stub(1, 1, 600, 250); }
Image PaintPrincess() { return Stub(12, 9, 96, 96); }
Image PaintCompanion0() { return Stub(13, 6, 56, 56); }
Image PaintCompanion1() { return Stub(13, 6, 56, 56); }
Image PaintCompanion2() { return Stub(13, 6, 56, 56); }
Image PaintCompanionEffect() { return Stub(8, 2, 56, 56); }
