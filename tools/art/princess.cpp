// The hero: a princess in a pink gown with a golden crown, who swings a
// closed parasol like a golf club to launch her companions.
#include <cmath>
#include "art/painters.h"
#include "art/raster.h"
#include "art/sheet.h"

namespace {

constexpr float Pi = 3.14159265f;
const Shade Skin{{255, 218, 186}, {255, 234, 214}, {232, 176, 148}};
const Shade Hair{{248, 200, 70}, {255, 236, 140}, {206, 146, 40}};
const Shade Dress{{240, 108, 168}, {255, 168, 208}, {192, 66, 128}};
constexpr Rgb Trim{255, 244, 250}, Gold{255, 208, 60}, GoldDark{198, 138, 30}, Gem{60, 150, 255};
constexpr Rgb Eye{48, 38, 108}, Blush{250, 150, 160}, Mouth{196, 60, 84}, Shoe{150, 40, 80};
constexpr Rgb Canopy{255, 250, 255}, Stripe{250, 140, 196}, Shaft{150, 100, 60};

enum View { Front, Front3q, Side, Back3q, Back };

struct Pose {
    View view = Front;
    float walk = 0;     // -1..1: which foot leads
    float bob = 0;      // body drop in pixels
    bool parasol = false;
    float club = 0;     // parasol direction, degrees (y down)
    bool swoosh = false;
    float swooshFrom = 0, swooshTo = 0;
    bool hurt = false;  // knocked back: arms up, eyes squeezed
};

void Parasol(Image& c, float hx, float hy, float angle) {
    float a = angle * Pi / 180, dx = std::cos(a), dy = std::sin(a);
    if (dy < -0.2f) {
        // Raised behind her it would vanish behind the head: hold it from the
        // shoulder and lean it out to the side it points to.
        float side = dx < 0 ? -1.f : 1.f;
        hx += side * 10, hy -= 8;
        if (std::abs(dx) < 0.5f) dx = side * 0.5f, dy = -0.866f;
    }
    float tx = hx + dx * 30, ty = hy + dy * 30;
    Line(c, hx, hy, hx + dx * 8, hy + dy * 8, 2, Shaft);
    // The furled canopy: a long narrow cone from the ferrule back toward the hand.
    float px = -dy, py = dx;
    FillPolygon(c, {{hx + dx * 7 + px * 4, hy + dy * 7 + py * 4}, {tx, ty}, {hx + dx * 7 - px * 4, hy + dy * 7 - py * 4}}, Canopy);
    Line(c, hx + dx * 9, hy + dy * 9, tx - dx * 3, ty - dy * 3, 1, Stripe);
    Line(c, hx + dx * 7 + px * 3, hy + dy * 7 + py * 3, hx + dx * 7 - px * 3, hy + dy * 7 - py * 3, 2, Stripe);
    FillEllipse(c, tx, ty, 1.6f, 1.6f, Gold);
    FillEllipse(c, hx - dx * 2, hy - dy * 2, 2.2f, 2.2f, Shaft);
}

void Crown(Image& c, float cx, float top) {
    FillPolygon(c, {{cx - 7, top + 6}, {cx - 7, top}, {cx - 3.5f, top + 3}, {cx, top - 2}, {cx + 3.5f, top + 3}, {cx + 7, top}, {cx + 7, top + 6}}, Gold);
    FillRect(c, static_cast<int>(cx - 7), static_cast<int>(top + 5), 14, 1, GoldDark);
    FillRect(c, static_cast<int>(cx - 1), static_cast<int>(top + 2), 2, 2, Gem);
}

void Eyes(Image& c, float x0, float x1, float y, bool hurt) {
    for (float x : {x0, x1}) {
        if (x < 0) continue;
        int ix = static_cast<int>(x), iy = static_cast<int>(y);
        if (hurt) {
            c.Set(ix - 1, iy - 1, Eye), c.Set(ix, iy, Eye), c.Set(ix - 1, iy + 1, Eye), c.Set(ix + 1, iy, Eye);
        } else {
            FillRect(c, ix - 1, iy - 1, 2, 4, Eye);
            c.Set(ix - 1, iy - 1, Rgb{255, 255, 255});
        }
    }
}

void Figure(Image& c, const Pose& p) {
    const float cx = 48, b = p.bob;
    const bool back = p.view == Back || p.view == Back3q;
    const float turn = p.view == Front3q || p.view == Back3q ? 3 : (p.view == Side ? 6 : 0);
    // Parasol behind the body when it points away from the viewer.
    const float hx = cx + (p.view == Front ? 0 : 2), hy = 46 + b;
    bool parasolBehind = p.parasol && std::sin(p.club * Pi / 180) < -0.2f;
    if (parasolBehind) Parasol(c, hx, hy, p.club);
    // Long hair falls behind the shoulders.
    FillPolygon(c, {{cx - 12 - turn * 0.3f, 24 + b}, {cx + 12 - turn * 0.5f, 24 + b}, {cx + 11 - turn, 47 + b}, {cx - 11 - turn * 0.6f, 47 + b}}, Hair.dark);
    // Shoes.
    if (p.view == Side) {
        FillEllipse(c, cx - 1 + 4 * p.walk, 69, 4, 2.5f, Shoe);
        FillEllipse(c, cx + 1 - 4 * p.walk, 69, 4, 2.5f, Shoe);
    } else {
        FillEllipse(c, cx - 5, 69 - std::max(0.f, p.walk) * 2, 3.5f, 2.5f, Shoe);
        FillEllipse(c, cx + 5, 69 - std::max(0.f, -p.walk) * 2, 3.5f, 2.5f, Shoe);
    }
    // Gown: a bell from the waist to the hem, with a white trim and folds.
    float hem = 68 + b * 0.3f, waist = 45 + b, half = p.view == Side ? 14.5f : 17;
    FillPolygon(c, {{cx - 8, waist}, {cx + 8, waist}, {cx + half, hem}, {cx - half, hem}}, Dress);
    FillRect(c, static_cast<int>(cx - half + 1), static_cast<int>(hem - 2), static_cast<int>(2 * half - 1), 2, Trim);
    for (float f : {-6.f, 0.f, 6.f}) Line(c, cx + f * 0.5f, waist + 4, cx + f * 1.2f, hem - 3, 1, Dress.dark);
    // Bodice, belt and puffed sleeves.
    FillEllipse(c, cx, 40 + b, 7, 7, Dress);
    FillRect(c, static_cast<int>(cx - 7), static_cast<int>(45 + b), 14, 2, Gold);
    float armL = p.hurt ? 30 : 44, armR = p.hurt ? 30 : 44;
    if (p.view != Side) {
        FillEllipse(c, cx - 10, armL + b, 2.6f, 5.5f, Skin);
        FillEllipse(c, cx + 10, armR + b, 2.6f, 5.5f, Skin);
        FillEllipse(c, cx - 8.5f, 37 + b, 4, 3.5f, Dress);
        FillEllipse(c, cx + 8.5f, 37 + b, 4, 3.5f, Dress);
    } else {
        FillEllipse(c, cx + 1 + (p.hurt ? -4 : 0), (p.hurt ? 30 : 44) + b, 2.6f, 5.5f, Skin);
        FillEllipse(c, cx, 37 + b, 4, 3.5f, Dress);
    }
    // Head: hair, face, bangs, crown.
    float hy2 = 25 + b + (p.hurt ? 1 : 0);
    FillEllipse(c, cx - turn * 0.4f, hy2 - 1, 12.5f, 12, Hair);
    if (!back || p.view == Back3q) {
        float fx = cx + turn * (p.view == Back3q ? 2.2f : 0.5f);
        float fr = p.view == Back3q ? 4.5f : (p.view == Side ? 8.5f : 10);
        FillEllipse(c, fx, hy2 + 2, fr, 9.5f, Skin);
        if (!back) {
            FillEllipse(c, cx + turn * 0.5f, hy2 - 5, 11 - turn * 0.4f, 5, Hair);  // bangs
            float e = p.view == Side ? -1 : cx - 4 + turn * 0.6f;
            Eyes(c, e, cx + 4 + turn * 0.6f, hy2 + 2, p.hurt);
            if (p.view != Side) c.Set(static_cast<int>(cx - 6 + turn * 0.6f), static_cast<int>(hy2 + 6), Blush);
            c.Set(static_cast<int>(cx + 6 + turn * 0.6f), static_cast<int>(hy2 + 6), Blush);
            FillRect(c, static_cast<int>(cx + turn * 0.7f), static_cast<int>(hy2 + 7), p.hurt ? 3 : 2, 1, Mouth);
        }
    } else {
        // From behind: a long plait and a bow.
        FillEllipse(c, cx, 42 + b, 4, 7, Hair);
        FillEllipse(c, cx - 4, 32 + b, 3.5f, 2.5f, Stripe), FillEllipse(c, cx + 4, 32 + b, 3.5f, 2.5f, Stripe);
    }
    Crown(c, cx + turn * 0.3f, hy2 - 15);
    if (p.parasol && !parasolBehind) Parasol(c, hx, hy, p.club);
    if (p.hurt)
        for (auto [x, y] : {std::pair{cx - 20, 18.f}, {cx + 19, 16.f}, {cx + 22, 30.f}}) {
            Line(c, x - 3, y, x + 3, y, 1, Rgb{255, 255, 150});
            Line(c, x, y - 3, x, y + 3, 1, Rgb{255, 255, 150});
        }
}

// Row 8: dizzy, kneeling, falling, and lying in a faint.
void Dying(Image& c, int frame) {
    if (frame <= 1) {
        Pose p;
        p.hurt = true;
        p.bob = frame;
        Image tmp(96, 96, Magenta);
        Figure(tmp, p);
        for (int k = 0; k < 3; ++k) {  // a ring of little stars
            float a = (k * 120 + frame * 60) * Pi / 180;
            float x = 48 + std::cos(a) * 12, y = 8 + std::sin(a) * 3;
            Line(tmp, x - 2, y, x + 2, y, 1, Rgb{255, 240, 100}), Line(tmp, x, y - 2, x, y + 2, 1, Rgb{255, 240, 100});
        }
        c.Paste(tmp, frame == 0 ? -1 : 1, 0, &Magenta);
        return;
    }
    if (frame == 2) {  // kneeling
        FillEllipse(c, 48, 64, 19, 7, Dress);
        FillRect(c, 30, 67, 36, 2, Trim);
        FillEllipse(c, 48, 52, 7, 8, Dress);
        FillEllipse(c, 48, 40, 12, 11.5f, Hair);
        FillEllipse(c, 48, 43, 9, 8, Skin);
        FillEllipse(c, 48, 37, 10, 4, Hair);
        FillRect(c, 43, 44, 3, 1, Eye), FillRect(c, 50, 44, 3, 1, Eye);
        Crown(c, 48, 25);
        FillEllipse(c, 37, 58, 2.5f, 4, Skin), FillEllipse(c, 59, 58, 2.5f, 4, Skin);
        return;
    }
    // Lying down; frame 3 half-way, 4 and 5 flat with sparkles rising.
    float tilt = frame == 3 ? 6 : 0;
    FillEllipse(c, 58, 64 - tilt * 0.5f, 20, 7 + tilt * 0.4f, Dress);
    FillRect(c, 76, static_cast<int>(60 - tilt), 2, 9, Trim);
    FillEllipse(c, 80, 66, 3, 2, Shoe), FillEllipse(c, 80, 61 - tilt * 0.3f, 3, 2, Shoe);
    FillEllipse(c, 30, 62 - tilt, 12, 11, Hair);
    FillEllipse(c, 32, 62 - tilt, 8, 8.5f, Skin);
    FillEllipse(c, 26, 62 - tilt, 4, 8, Hair);
    Eyes(c, 33, -1, 59 - tilt, true);
    Eyes(c, 33, -1, 65 - tilt, true);
    FillEllipse(c, 44, 57 - tilt, 2.5f, 3.5f, Skin);
    if (frame == 3) {
        Crown(c, 22, 44);
    } else {
        Crown(c, 14, 62);  // the crown has rolled off
        for (int k = 0; k < 2; ++k) {
            float x = 36 + k * 14 + (frame == 5 ? 5 : 0), y = 42 - k * 6 - (frame == 5 ? 4 : 0);
            Line(c, x - 2, y, x + 2, y, 1, Rgb{255, 255, 210}), Line(c, x, y - 2, x, y + 2, 1, Rgb{255, 255, 210});
        }
    }
}

// The trail of the swing round her. It stops short of the figure: where it
// met the head or the parasol it closed off a pocket of background.
void Swoosh(Image& c, float from, float to) {
    Image trail(c.Width(), c.Height(), Magenta);
    Arc(trail, 48, 50, 36, from, to, 4, Rgb{255, 236, 150});
    Arc(trail, 48, 50, 36, from, to, 2, Rgb{255, 255, 240});
    const int gap = 3;
    Image figure = c;
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x) {
            if (trail.At(x, y) == Magenta) continue;
            bool near = false;
            for (int dy = -gap; dy <= gap && !near; ++dy)
                for (int dx = -gap; dx <= gap && !near; ++dx)
                    near = figure.Inside(x + dx, y + dy) && !(figure.At(x + dx, y + dy) == Magenta);
            if (!near) c.Set(x, y, trail.At(x, y));
        }
}

struct Facing {
    View view;
    bool mirror;
    float heading;  // degrees, y down
};

const Facing Facings[8] = {
    {Front, false, 90}, {Side, false, 0}, {Back, false, 270}, {Side, true, 180},
    {Front3q, false, 45}, {Back3q, false, 315}, {Front3q, true, 135}, {Back3q, true, 225},
};

void Frame(Image& c, int column, int row) {
    if (row == 8) {
        if (column <= 5) Dying(c, column);
        Outline(c, Magenta, Black);
        FillHoles(c, Magenta, Black);
        return;
    }
    const Facing& f = Facings[row];
    // Mirrored rows are drawn as their right-hand twin and flipped; the
    // swing side turns with them.
    float heading = f.mirror ? 180 - f.heading : f.heading;
    float side = f.mirror ? heading - 90 : heading + 90;
    float sweep = f.mirror ? -1 : 1;
    Pose p;
    p.view = f.view;
    if (column <= 1) {
        p.bob = static_cast<float>(column);
    } else if (column <= 5) {
        const float walk[4] = {-1, -0.35f, 0.35f, 1};
        p.walk = walk[column - 2];
        p.bob = (column == 3 || column == 4) ? -1 : 0;
    } else if (column <= 8) {
        p.parasol = true;
        const float swing[3] = {70, 10, -60};
        p.club = side + sweep * swing[column - 6];
        if (column == 8) p.swoosh = true, p.swooshFrom = side + sweep * 45, p.swooshTo = side - sweep * 60;
        p.bob = column == 7 ? 1 : 0;
    } else if (column == 11) {
        p.hurt = true;
    } else {
        return;  // columns 9 and 10 are never shown
    }
    Image tmp(96, 96, Magenta);
    Figure(tmp, p);
    if (p.swoosh) Swoosh(tmp, p.swooshFrom, p.swooshTo);
    Outline(tmp, Magenta, Black);
    FillHoles(tmp, Magenta, Black);
    c.Paste(f.mirror ? tmp.MirrorX() : tmp, 0, 0);
}

}  // namespace

Image PaintPrincess() { return MakeSheet(12, 9, 96, 96, Magenta, Magenta, Frame); }
