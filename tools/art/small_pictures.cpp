// The small pictures: window border, shadow, items, blow effects, arrows and
// the dragon's fireball. All keyed on pure black, so they never use it.
#include <cmath>
#include "art/painters.h"
#include "art/pictures.h"
#include "art/raster.h"
#include "art/sheet.h"

namespace {

constexpr Rgb Navy{28, 32, 72}, NavyLight{56, 64, 128}, NavyDark{14, 16, 40};
constexpr Rgb Gold{232, 184, 64}, GoldLight{255, 236, 150}, GoldDark{150, 104, 30};
constexpr Rgb Ruby{200, 30, 60}, RubyLight{255, 120, 140};

// Both diamonds centre on (cx + 0.5, cy + 0.5), the middle of a pixel, so they come out
// symmetrical: the outer one is 11 pixels wide, from cx - 5 to cx + 5. The ruby goes on second and
// leaves a gold rim.
void Gem(Image& img, int cx, int cy) {
    FillPolygon(img, {{cx - 5.f, cy + 0.5f}, {cx + 0.5f, cy - 5.f}, {cx + 6.f, cy + 0.5f}, {cx + 0.5f, cy + 6.f}}, GoldDark);
    FillPolygon(img, {{cx - 3.f, cy + 0.5f}, {cx + 0.5f, cy - 3.f}, {cx + 4.f, cy + 0.5f}, {cx + 0.5f, cy + 4.f}}, Ruby);
    img.Set(cx - 1, cy - 1, RubyLight);
}

}  // namespace

Image PaintBorder() {
    Image img(800, 600, Navy);
    // Outer edge light, inner edge dark, then a gold moulding round the playfield.
    FillRect(img, 0, 0, 800, 2, NavyLight);
    FillRect(img, 0, 0, 2, 600, NavyLight);
    // The dark edges come after the light ones and win the corners they share, at the top right
    // and bottom left.
    FillRect(img, 0, 598, 800, 2, NavyDark);
    FillRect(img, 798, 0, 2, 600, NavyDark);
    // Three one-pixel frames, from the outside in: i = 0 gives d = 3 and the dark tone, i = 2
    // gives d = 1 and the lightest. The right and bottom limits are exclusive, so with d = 1 the
    // frame's right side falls on PlayfieldRight itself, just outside the playfield.
    for (int i = 0; i < 3; ++i) {
        Rgb c = i == 0 ? GoldDark : (i == 1 ? Gold : GoldLight);
        int d = 3 - i;
        FillRect(img, PlayfieldLeft - d, PlayfieldTop - d, PlayfieldRight - PlayfieldLeft + 2 * d, 1, c);
        FillRect(img, PlayfieldLeft - d, PlayfieldBottom + d - 1, PlayfieldRight - PlayfieldLeft + 2 * d, 1, c);
        FillRect(img, PlayfieldLeft - d, PlayfieldTop - d, 1, PlayfieldBottom - PlayfieldTop + 2 * d, c);
        FillRect(img, PlayfieldRight + d - 1, PlayfieldTop - d, 1, PlayfieldBottom - PlayfieldTop + 2 * d, c);
    }
    // Small studs along the bands.
    for (int x = 40; x < 780; x += 32) {
        // Each stud is two by two pixels, brightest at its upper right and darkest at its lower
        // left. Starting at 40 and ending at 776 keeps the row clear of the corner gems.
        img.Set(x, 4, Gold), img.Set(x + 1, 4, GoldLight), img.Set(x, 5, GoldDark), img.Set(x + 1, 5, Gold);
        img.Set(x, 593, Gold), img.Set(x + 1, 593, GoldLight), img.Set(x, 594, GoldDark), img.Set(x + 1, 594, Gold);
    }
    for (int y = 36; y < 580; y += 32) {
        img.Set(6, y, Gold), img.Set(7, y, GoldLight), img.Set(6, y + 1, GoldDark), img.Set(7, y + 1, Gold);
        img.Set(792, y, Gold), img.Set(793, y, GoldLight), img.Set(792, y + 1, GoldDark), img.Set(793, y + 1, Gold);
    }
    Gem(img, 7, 6), Gem(img, 792, 6), Gem(img, 7, 593), Gem(img, 792, 593);
    // Filled last, so the opening is pure black, the key colour, whatever was painted there
    // before.
    FillRect(img, PlayfieldLeft, PlayfieldTop, PlayfieldRight - PlayfieldLeft, PlayfieldBottom - PlayfieldTop, Black);
    return img;
}

Image PaintShadow() {
    Image img(48, 16, Black);
    // Painted directly rather than through MakeSheet, so the shadow gets no outline. The smaller,
    // darker ellipse must come second or the larger one would cover it.
    FillEllipse(img, 24, 8, 22, 6.5f, Rgb{34, 40, 34});
    FillEllipse(img, 24, 8, 15, 4.2f, Rgb{24, 28, 24});
    return img;
}

Image PaintItems() {
    return MakeSheet(2, 1, 48, 48, Black, InkNearBlack, [](Image& c, int kind, int) {
        // All parts scale with s: two lobes side by side over a triangle whose tip lies 1.15 * s
        // below the centre. For the small heart (s = 8.5, centre 24) the tip is at about y = 33.8.
        auto heart = [&c](float cx, float cy, float s, Rgb base) {
            Shade sh = MakeShade(base);
            FillEllipse(c, cx - s * 0.5f, cy - s * 0.2f, s * 0.58f, s * 0.55f, sh);
            FillEllipse(c, cx + s * 0.5f, cy - s * 0.2f, s * 0.58f, s * 0.55f, sh);
            FillPolygon(c, {{cx - s * 1.05f, cy}, {cx + s * 1.05f, cy}, {cx, cy + s * 1.15f}}, sh.base);
            // Laid over the flat triangle's right side to carry the shading of the lobes down to
            // the tip; it has to follow the base fill.
            FillPolygon(c, {{cx + s * 0.2f, cy + s * 0.2f}, {cx + s * 1.05f, cy}, {cx, cy + s * 1.15f}}, sh.dark);
            FillEllipse(c, cx - s * 0.6f, cy - s * 0.35f, s * 0.18f, s * 0.14f, Rgb{255, 240, 240});
        };
        if (kind == 0) {
            // Small red heart: 3 points.
            heart(24, 24, 8.5f, Rgb{220, 40, 56});
        } else {
            // Big golden-pink heart with a halo of sparkles: 5 points.
            FillEllipse(c, 24, 25, 21, 19, Rgb{255, 244, 190});
            // The two halo ellipses go from large to small, and the heart covers their middle.
            FillEllipse(c, 24, 25, 18, 16, Rgb{255, 214, 110});
            heart(24, 22, 12.5f, Rgb{255, 90, 170});
            for (auto [x, y] : {std::pair{10, 12}, {38, 12}, {38, 39}, {10, 39}}) {
                // Width 1 takes the single-pixel branch of Line, so the two strokes make a plus
                // seven pixels across.
                Line(c, x - 3, y, x + 3, y, 1, Rgb{255, 255, 255});
                Line(c, x, y - 3, x, y + 3, 1, Rgb{255, 255, 255});
            }
        }
    });
}

namespace {

// A blow: a white-hot slash along the long axis with sparks on both sides.
// One picture serves blows to either side (up and down, left and right), so
// it is the same both ways round, and it stays clear of the picture's edge.
void Blow(Image& c, bool horizontal) {
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    // A 48 by 32 cell drawn horizontally gives len = 21 and thick = 7.04; the 32 by 48 cell drawn
    // the other way gives the same numbers. The 3 taken off leaves room at both tips for the
    // outline.
    const float len = (horizontal ? w : h) / 2 - 3, thick = (horizontal ? h : w) * 0.22f;
    // Turns slash coordinates into canvas coordinates, so the shape below is written once for both
    // orientations.
    auto at = [&](float along, float across) {
        return horizontal ? Pt{w / 2 + along, h / 2 + across} : Pt{w / 2 + across, h / 2 + along};
    };
    // Two parabolas that meet at the tips and are t away from the axis in the middle. The way back
    // runs from 15 to 1, leaving out both tips so they aren't repeated: 17 + 15 = 32 points.
    auto lens = [&](float l, float t, Rgb col) {
        std::vector<Pt> pts;
        for (int i = 0; i <= 16; ++i) {
            float u = -1 + i / 8.f;
            pts.push_back(at(u * l, -t * (1 - u * u)));
        }
        for (int i = 15; i >= 1; --i) {
            float u = -1 + i / 8.f;
            pts.push_back(at(u * l, t * (1 - u * u)));
        }
        FillPolygon(c, pts, col);
    };
    lens(len, thick, Rgb{255, 150, 40});
    lens(len - 4, thick - 2.5f, Rgb{255, 225, 90});
    // The floor of 1.5 keeps the white core visible on a narrow cell; with thick at 7.04 the core
    // is 2.54 and the floor has no effect.
    lens(len - 9, std::max(1.5f, thick - 4.5f), Rgb{255, 255, 235});
    for (int along : {-1, 1})
        for (int across : {-1, 1}) {
            // Sparks sit halfway out on each side; with thick at 7.04 they are 11 pixels off the
            // axis, where the lens reaches only 5.3.
            Pt s = at(along * len * 0.5f, across * (thick + 4));
            Line(c, s.x - 1.5f, s.y, s.x + 1.5f, s.y, 1, Rgb{255, 255, 200});
            Line(c, s.x, s.y - 1.5f, s.x, s.y + 1.5f, 1, Rgb{255, 200, 80});
        }
}

}  // namespace

// The picture's name tells the direction of the blow, not of the slash: the cell is wider than
// tall, so its long axis is horizontal.
Image PaintBlowVertical() {
    return MakeSheet(1, 1, 48, 32, Black, Rgb{120, 40, 10}, [](Image& c, int, int) { Blow(c, true); });
}

Image PaintBlowSide() {
    return MakeSheet(1, 1, 32, 48, Black, Rgb{120, 40, 10}, [](Image& c, int, int) { Blow(c, false); });
}

Image PaintArrows() {
    return MakeSheet(4, 1, 12, 12, Black, InkNearBlack, [](Image& c, int col, int) {
        // Drawn pointing up, then turned a quarter for each column.
        Image up(12, 12, Black);
        FillRect(up, 5, 3, 2, 8, Rgb{170, 120, 60});
        FillPolygon(up, {{6, 0}, {9.5f, 4}, {2.5f, 4}}, Rgb{210, 215, 225});
        // The feathers occupy columns 4 and 7, on either side of the shaft's columns 5 and 6.
        FillRect(up, 4, 9, 1, 3, Rgb{240, 240, 240});
        FillRect(up, 7, 9, 1, 3, Rgb{240, 240, 240});
        // Works backwards, from each target pixel to its source, so no pixel is left unset. For
        // column 1 the tip pixel (5, 1) is read for target (10, 5), near the right edge. Outlining
        // happens after the turn, in MakeSheet.
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 12; ++x) {
                int sx = x, sy = y;
                switch (col) {
                case 1: sx = y, sy = 11 - x; break;  // right
                case 2: sx = 11 - x, sy = 11 - y; break;  // down
                case 3: sx = 11 - y, sy = x; break;  // left
                default: break;
                }
                c.Set(x, y, up.At(sx, sy));
            }
    });
}

Image PaintFireball() {
    return MakeSheet(1, 1, 56, 56, Black, Rgb{110, 20, 10}, [](Image& c, int, int) {
        // Flames trail upward: the dragon spits downward at the party.
        for (int k = 0; k < 5; ++k) {
            // The tops come to 4, 10, 2, 10 and 4, so long and short tongues alternate and the
            // middle one is tallest.
            float x = 14 + k * 7.f, top = 4 + (k % 2) * 6.f + (k == 2 ? -2 : 0);
            FillPolygon(c, {{x - 6, 30}, {x + 6, 30}, {x + 1, top}}, Rgb{230, 70, 20});
        }
        // Has the colour of the flames, so their bases merge into the ball without a seam. The
        // hotter ellipses follow from large to small, with centres moving down from 34 to 39,
        // toward the leading side.
        FillEllipse(c, 28, 34, 19, 18, Rgb{230, 70, 20});
        FillEllipse(c, 28, 36, 14, 13, Rgb{255, 150, 30});
        FillEllipse(c, 28, 38, 9, 8, Rgb{255, 220, 80});
        FillEllipse(c, 27, 39, 4.5f, 4, Rgb{255, 255, 220});
    });
}
