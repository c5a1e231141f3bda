// The four enemies in 48 x 48 cells: the brawler (a green goblin with a
// club), the prowler (a hooded cutthroat with a dagger), the archer (a green
// hood with a longbow) and the sentry (a knight behind a tower shield).
#include <cmath>
#include "art/painters.h"
#include "art/raster.h"
#include "art/sheet.h"

namespace {

// Paints each sheet by giving MakeSheet a callback that turns a column and row into a Pose, which
// Figure draws for one Outfit. Figure works back to front in fixed 48 x 48 coordinates, so the
// order of its blocks decides what covers what. Its side view faces right, and Posed mirrors it
// for the left row. Angles are degrees with y down: 0 points right, 90 down, 270 up. The columns
// used here have to agree with the drawable cells in the picture list.
constexpr float Pi = 3.14159265f;
constexpr Rgb Wood{146, 96, 50}, WoodDark{104, 66, 34}, Steel{206, 212, 224}, Star{255, 240, 90};
constexpr Rgb Smoke{236, 232, 244}, SmokeDark{190, 184, 206};

enum View { Front, Side, Back };
enum Weapon { Club, Dagger, Bow, Shield };

// The weapon does more than fill the hand: Figure also picks the cloak, head size, mouth and
// sleeves by it, so giving an outfit another weapon changes its body too.
struct Outfit {
    Shade skin, tunic, legs;
    Rgb eye;
    Weapon weapon;
    bool hood;      // face half hidden, cloak to the ground
    bool helmet;
    float width;    // body half width
    float height;   // extra height
};

const Outfit Brawler{{{112, 182, 72}, {150, 214, 104}, {78, 136, 50}}, {{164, 62, 44}, {200, 94, 70}, {120, 40, 30}},
                     {{112, 80, 52}, {140, 104, 70}, {80, 56, 36}}, {255, 70, 40}, Club, false, false, 9, 0};
const Outfit Prowler{{{90, 56, 120}, {120, 80, 156}, {60, 36, 86}}, {{104, 58, 146}, {138, 90, 184}, {70, 36, 104}},
                     {{62, 40, 84}, {84, 58, 110}, {44, 28, 60}}, {255, 230, 80}, Dagger, true, false, 7, 2};
const Outfit Archer{{{238, 198, 160}, {252, 222, 190}, {206, 160, 126}}, {{66, 138, 72}, {96, 170, 96}, {44, 100, 52}},
                    {{120, 90, 58}, {150, 116, 80}, {88, 64, 40}}, {36, 28, 44}, Bow, true, false, 7, 1};
const Outfit Sentry{{{178, 184, 198}, {214, 220, 232}, {128, 134, 150}}, {{178, 184, 198}, {214, 220, 232}, {128, 134, 150}},
                    {{140, 146, 162}, {178, 184, 198}, {100, 106, 122}}, {40, 40, 56}, Shield, false, true, 8, 1};

struct Pose {
    View view = Front;
    float step = 0;      // -1..1
    float lift = 0;
    int attack = -1;     // 0 wind-up, 1 strike, 2 follow-through
    int draw = 0;        // archer: 0 bow down, 1 raised, 2 nocked, 3 drawn, 4 loosed
    bool stunned = false;
    bool glint = false;  // sentry's shield catches the light
};

// Draws from the hand at (hx, hy) along angle, 12 pixels to the middle of the club's knob or the
// blade's tip. Any weapon but Club comes out as a dagger, so Figure calls this for those two
// alone.
void WeaponAt(Image& c, const Outfit& o, float hx, float hy, float angle) {
    float a = angle * Pi / 180, dx = std::cos(a), dy = std::sin(a);
    if (o.weapon == Club) {
        Line(c, hx, hy, hx + dx * 12, hy + dy * 12, 2.5f, Wood);
        FillEllipse(c, hx + dx * 12, hy + dy * 12, 3.5f, 3.5f, Shade{Wood, Rgb{176, 124, 72}, WoodDark});
    } else {
        Line(c, hx, hy, hx + dx * 3, hy + dy * 3, 2, WoodDark);
        // (-dy, dx) points across the blade: at angle 0 the base corners are (hx + 3, hy + 2) and
        // (hx + 3, hy - 2), and the tip is (hx + 12, hy).
        FillPolygon(c, {{hx + dx * 3 - dy * 2, hy + dy * 3 + dx * 2}, {hx + dx * 12, hy + dy * 12}, {hx + dx * 3 + dy * 2, hy + dy * 3 - dx * 2}}, Steel);
    }
}

void BowAt(Image& c, float cx, float cy, float angle, int draw) {
    // The bow is an arc bent toward the aim; the string pulls back as it draws.
    float a = angle * Pi / 180, dx = std::cos(a), dy = std::sin(a);
    float bx = cx + dx * 7, by = cy + dy * 7;
    // Only 2 and 3 pull the string and show an arrow; for 0, 1 and 4 the nock lies on the straight
    // line between the bow's ends.
    float pull = draw == 3 ? 7 : (draw == 2 ? 3 : 0);
    Pt top{bx - dy * 10 - dx * 3, by + dx * 10 - dy * 3}, bottom{bx + dy * 10 - dx * 3, by - dx * 10 - dy * 3};
    Pt grip{bx + dx * 2, by + dy * 2};
    Line(c, top.x, top.y, grip.x, grip.y, 2, Wood);
    Line(c, grip.x, grip.y, bottom.x, bottom.y, 2, Wood);
    // At angle 0 a full pull moves the nock from bx - 3 to bx - 10. The arrow's head is measured
    // from the grip, so it stays put while the tail moves back.
    Pt nock{bx - dx * (3 + pull), by - dy * (3 + pull)};
    Line(c, top.x, top.y, nock.x, nock.y, 1, Rgb{230, 230, 230});
    Line(c, nock.x, nock.y, bottom.x, bottom.y, 1, Rgb{230, 230, 230});
    if (draw == 2 || draw == 3) {
        Line(c, nock.x, nock.y, grip.x + dx * 5, grip.y + dy * 5, 1, Rgb{190, 140, 80});
        c.Set(static_cast<int>(grip.x + dx * 6), static_cast<int>(grip.y + dy * 6), Steel);
    }
}

// w and h are half sizes: the plate spans 2 * w across, starts to narrow 0.4 * h below the centre
// and ends in a point at cy + h.
void ShieldAt(Image& c, float cx, float cy, float w, float h, bool glint) {
    Shade blue{{52, 84, 176}, {92, 126, 214}, {34, 56, 130}};
    FillPolygon(c, {{cx - w, cy - h}, {cx + w, cy - h}, {cx + w, cy + h * 0.4f}, {cx, cy + h}, {cx - w, cy + h * 0.4f}}, blue);
    FillRect(c, static_cast<int>(cx - 1), static_cast<int>(cy - h + 2), 2, static_cast<int>(h * 1.6f), Rgb{240, 200, 70});
    FillRect(c, static_cast<int>(cx - w + 2), static_cast<int>(cy - h * 0.35f), static_cast<int>(2 * w - 3), 2, Rgb{240, 200, 70});
    if (glint) Line(c, cx - w + 2, cy - h + 4, cx - w + 5, cy - h + 1, 1, Rgb{255, 255, 255});
}

void Figure(Image& c, const Outfit& o, const Pose& p) {
    const float cx = 24, ground = 45, lift = p.lift;
    // For the brawler without lift this gives top 7, headY 15, bodyTop 22 and hip 34. Extra height
    // raises the first three but not the hip, so it lengthens the body; lift raises all four and
    // stretches the legs, as the ground stays fixed.
    const float top = 7 - o.height - lift, headY = top + 8, bodyTop = headY + 7, hip = 34 - lift;
    const float fwd = p.view == Front ? 90 : (p.view == Side ? 0 : 270);
    float hx = p.view == Side ? cx + 5 : (p.view == Front ? cx + o.width + 1 : cx - o.width - 1), hy = bodyTop + 8;
    // The blow runs from over the shoulder through the side to the front. Each
    // pose keeps the weapon inside the cell and out from behind the head: the
    // front wind-up stands straight up against it, leaving no pocket between.
    float weaponAngle = fwd + 40;
    // The front wind-up gives 90 - 175 = -85 degrees, almost straight up; the side one gives -125,
    // up and behind the shoulder.
    if (p.attack == 0) {
        if (p.view == Front) weaponAngle = fwd - 175, hy -= 8;
        else if (p.view == Side) weaponAngle = fwd - 125, hy -= 6;
        else weaponAngle = fwd - 150, hy -= 5;
    }
    if (p.attack == 1) weaponAngle = fwd - (p.view == Side ? 30 : 45), hy -= 2;
    if (p.attack == 2) weaponAngle = p.view == Back ? fwd - 20 : fwd + 15, hy += 1;
    bool weaponBehind = p.view == Back;
    if (o.weapon == Club || o.weapon == Dagger) {
        // From behind, the weapon is beyond the body, so it goes in first and the body paints over
        // it; in the other views it is drawn near the end.
        if (weaponBehind) WeaponAt(c, o, hx, hy, weaponAngle);
    }
    if (o.weapon == Shield && p.view == Side) {  // spear held upright behind
        Line(c, cx - 4, 44, cx - 4, top + 2, 2, Wood);
        FillPolygon(c, {{cx - 6.5f, top + 3}, {cx - 4, top - 4}, {cx - 1.5f, top + 3}}, Steel);
    }
    if (o.weapon == Shield && p.view != Side) {
        float sx = p.view == Front ? cx - o.width - 4 : cx + o.width + 4;
        Line(c, sx, 44, sx, top + 2, 2, Wood);
        FillPolygon(c, {{sx - 2.5f, top + 3}, {sx, top - 4}, {sx + 2.5f, top + 3}}, Steel);
    }
    // Legs and feet.
    if (o.hood && o.weapon == Dagger) {
        // The cloak stands in for the legs and body of the other branch. The feet come after it so
        // that they show over its hem.
        FillPolygon(c, {{cx - o.width, bodyTop + 2}, {cx + o.width, bodyTop + 2}, {cx + o.width + 4, ground - 2}, {cx - o.width - 4, ground - 2}}, o.tunic);
        FillEllipse(c, cx - 4 + (p.view == Side ? 3 * p.step : 0), ground - 1, 3.5f, 2, o.legs.dark);
        FillEllipse(c, cx + 4 - (p.view == Side ? 3 * p.step : 0), ground - 1 - (p.view != Side ? std::max(0.f, p.step) * 2 : 0), 3.5f, 2, o.legs.dark);
    } else {
        float l = p.view == Side ? 3 * p.step : 0, r = -l;
        // Seen from the front or back, a step cannot slide the feet along, so it raises one: step
        // 1 lifts the picture's left foot by 2 pixels, -1 the right one, and that leg is shortened
        // by the same amount.
        float ly = p.view != Side ? std::max(0.f, p.step) * 2 : 0, ry = p.view != Side ? std::max(0.f, -p.step) * 2 : 0;
        FillRect(c, static_cast<int>(cx - 5 + l), static_cast<int>(hip), 4, static_cast<int>(ground - hip - 1 - ly), o.legs.base);
        FillRect(c, static_cast<int>(cx + 1 + r), static_cast<int>(hip), 4, static_cast<int>(ground - hip - 1 - ry), o.legs.dark);
        FillEllipse(c, cx - 3 + l, ground - 1 - ly, 3.5f, 2, WoodDark);
        FillEllipse(c, cx + 3 + r, ground - 1 - ry, 3.5f, 2, WoodDark);
        // Body.
        FillPolygon(c, {{cx - o.width + 1, bodyTop}, {cx + o.width - 1, bodyTop}, {cx + o.width + 1, hip + 2}, {cx - o.width - 1, hip + 2}}, o.tunic);
        FillRect(c, static_cast<int>(cx - o.width), static_cast<int>(hip - 1), static_cast<int>(2 * o.width), 2, o.legs.dark);
    }
    // Arms.
    if (p.view != Side) {
        FillEllipse(c, cx - o.width - 1, bodyTop + 6, 2.5f, 5, o.weapon == Shield ? o.tunic : o.skin);
        FillEllipse(c, cx + o.width + 1, bodyTop + 6 - (p.attack >= 0 ? 3 : 0), 2.5f, 5, o.weapon == Shield ? o.tunic : o.skin);
    }
    // Head.
    float headR = o.weapon == Club ? 8.5f : 7.5f;
    if (o.hood) {
        FillEllipse(c, cx, headY, headR + 1.5f, headR + 1, o.weapon == Dagger ? o.tunic : o.tunic);
        FillPolygon(c, {{cx - 4, headY - headR}, {cx + (p.view == Side ? -6 : 0), top - 3}, {cx + 4, headY - headR}}, o.tunic.base);
        if (p.view != Back) {
            float fx = p.view == Side ? cx + 3 : cx;
            // Has to follow the hood, which would otherwise cover it. The prowler gets a dark
            // shade in place of skin, so the bright eyes stand out.
            FillEllipse(c, fx, headY + 1.5f, headR - 2.5f, headR - 3, o.weapon == Dagger ? Shade{Rgb{44, 26, 62}, Rgb{60, 40, 80}, Rgb{30, 16, 44}} : o.skin);
        }
    } else if (o.helmet) {
        FillEllipse(c, cx, headY, headR + 0.5f, headR, o.skin);
        if (p.view != Back) FillRect(c, static_cast<int>(cx - (p.view == Side ? 0 : 5)), static_cast<int>(headY), p.view == Side ? 7 : 10, 2, o.eye);
        FillPolygon(c, {{cx - 2, top + 2}, {cx - 6, top - 3}, {cx + 2, top - 4}, {cx + 3, top + 2}}, Rgb{210, 40, 50});  // plume
    } else {
        FillEllipse(c, cx, headY, headR, headR - 0.5f, o.skin);
        // Pointed goblin ears.
        FillPolygon(c, {{cx - headR + 1, headY - 2}, {cx - headR - 5, headY - 5}, {cx - headR + 1, headY + 2}}, o.skin.base);
        FillPolygon(c, {{cx + headR - 1, headY - 2}, {cx + headR + 5, headY - 5}, {cx + headR - 1, headY + 2}}, o.skin.base);
    }
    if (p.view != Back && !o.helmet) {
        // A negative x marks an eye that is out of sight, here the far one in the side view; the
        // loop skips it.
        float e0 = p.view == Side ? -100 : cx - 3, e1 = p.view == Side ? cx + 4 : cx + 3, ey = headY + 1;
        for (float e : {e0, e1}) {
            if (e < 0) continue;
            if (p.stunned) {
                c.Set(static_cast<int>(e) - 1, static_cast<int>(ey), o.eye), c.Set(static_cast<int>(e), static_cast<int>(ey) - 1, o.eye);
                c.Set(static_cast<int>(e) + 1, static_cast<int>(ey), o.eye), c.Set(static_cast<int>(e), static_cast<int>(ey) + 1, o.eye);
            } else {
                FillRect(c, static_cast<int>(e) - 1, static_cast<int>(ey) - 1, 2, 2, o.eye);
            }
        }
        if (o.weapon == Club) FillRect(c, static_cast<int>(p.view == Side ? cx + 3 : cx - 2), static_cast<int>(headY + 4), 4, 1, Rgb{70, 30, 20});
    }
    if (o.weapon == Shield) {
        if (p.view == Front) ShieldAt(c, cx + 1, bodyTop + 11, 8, 10, p.glint);
        if (p.view == Side) ShieldAt(c, cx + 7, bodyTop + 10, 4, 10, p.glint);
    }
    if (o.weapon == Bow) BowAt(c, p.view == Side ? cx + 2 : cx, p.view == Back ? bodyTop - 2 : bodyTop + 6, fwd, p.draw);
    if ((o.weapon == Club || o.weapon == Dagger) && !weaponBehind) WeaponAt(c, o, hx, hy, weaponAngle);
    if (p.stunned)
        for (int k = 0; k < 3; ++k) {
            float a = (k * 120 + 30) * Pi / 180, x = cx + std::cos(a) * 10, y = top + 1 + std::sin(a) * 2.5f;
            Line(c, x - 1.5f, y, x + 1.5f, y, 1, Star), Line(c, x, y - 1.5f, x, y + 1.5f, 1, Star);
        }
}

// Draws the pose facing right and flips it for the left-facing row.
void Posed(Image& c, const Outfit& o, Pose p, bool left, Rgb key) {
    if (!left) {
        Figure(c, o, p);
        return;
    }
    // Paste runs without a key here and copies the background too, so tmp has to start in the
    // colour the cell is keyed on.
    Image tmp(c.Width(), c.Height(), key);
    Figure(tmp, o, p);
    c.Paste(tmp.MirrorX(), 0, 0);
}

// Rows of the enemy pictures: 0 down, 1 left, 2 right, 3 up.
Pose RowPose(int row) {
    Pose p;
    p.view = row == 0 ? Front : (row == 3 ? Back : Side);
    return p;
}

// strength scales both the ring and its six blobs: at 1 they have radii 7 and 6 and sit 12 pixels
// out sideways and 6 up and down; at 0.35 they shrink to a small cluster round (24, 36).
void Puff(Image& c, float strength) {
    for (int k = 0; k < 6; ++k) {
        float a = k * 60 * Pi / 180, x = 24 + std::cos(a) * 12 * strength, y = 36 + std::sin(a) * 6 * strength;
        FillEllipse(c, x, y, 6 * strength + 1, 5 * strength + 1, Shade{Smoke, Rgb{255, 255, 255}, SmokeDark});
    }
}

// Brawler and prowler: standing, walking and attacking frames in the four
// facings; row 4 holds the dazed poses and the appearing puff.
Image PaintMelee(const Outfit& o) {
    return MakeSheet(7, 5, 48, 48, Magenta, Rgb{0, 0, 0}, [&o](Image& c, int column, int row) {
        if (row == 4) {
            Pose p;
            p.stunned = true;
            if (column <= 3) {
                const View views[4] = {Front, Back, Side, Side};
                p.view = views[column];
                Posed(c, o, p, column == 3, Magenta);
                return;
            }
            // Appearing: a puff of smoke that thins out around the figure.
            p.stunned = false;
            // Column 4 puts the figure between two puffs, while in columns 5 and 6 a single,
            // smaller one lies over it.
            if (column >= 5) Figure(c, o, p);
            Puff(c, column == 4 ? 1.3f : (column == 5 ? 0.8f : 0.35f));
            if (column == 4) Figure(c, o, Pose{}), Puff(c, 1.0f);
            return;
        }
        Pose p = RowPose(row);
        // Column 0 stands, 1 stands a pixel taller, 2 and 3 are the two strides, and 4 to 6 become
        // attack 0 to 2.
        const float steps[4] = {0, 0, -1, 1};
        if (column <= 3) p.step = steps[column], p.lift = column == 1 ? 1 : 0;
        else p.attack = column - 4;
        Posed(c, o, p, row == 1, Magenta);
    });
}

}  // namespace

Image PaintBrawler() { return PaintMelee(Brawler); }
Image PaintProwler() { return PaintMelee(Prowler); }

Image PaintArcher() {
    // The picture list keys this sheet on pure black, which would turn transparent, so the ink
    // differs from the black that PaintMelee can use over its magenta key.
    return MakeSheet(5, 5, 48, 48, Black, InkNearBlack, [](Image& c, int column, int row) {
        Pose p;
        if (row == 4) {
            // Matches the picture list, which names only cells 0 and 1 of this row as drawable;
            // the rest get no figure.
            if (column > 1) return;
            p.stunned = true, p.lift = static_cast<float>(column);
            Figure(c, Archer, p);
            return;
        }
        p = RowPose(row);
        p.draw = column;
        Posed(c, Archer, p, row == 1, Black);
    });
}

Image PaintSentry() {
    return MakeSheet(2, 5, 48, 48, Black, InkNearBlack, [](Image& c, int column, int row) {
        Pose p;
        if (row == 4) {
            p.stunned = true, p.lift = static_cast<float>(column);
            Figure(c, Sentry, p);
            return;
        }
        p = RowPose(row);
        p.glint = column == 1;
        // Column 1 is the same stance a pixel taller. The glint needs a drawn shield, so in the
        // row seen from behind the lift is the only difference.
        p.lift = column == 1 ? 1 : 0;
        Posed(c, Sentry, p, row == 1, Black);
    });
}
