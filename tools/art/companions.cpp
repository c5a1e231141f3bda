// The three companions: a red hedgehog (flies through enemies in a blaze), a
// blue slime, and a mossy stone golem whose landing shakes the ground.
#include <cmath>
#include "art/painters.h"
#include "art/raster.h"
#include "art/sheet.h"

namespace {

// Paints the sprite sheets of three companions and one fire effect, all in cells of 56 x 56.
// PaintCompanion gives MakeSheet a callback that draws one cell: rows 0 to 3 are ground poses by
// facing, rows 4 and 5 two steps of flight. Standing turns the column into a mood and a few
// offsets, then layers Feet, Body and Face from them; Flying draws its own curled shapes. The
// kind, 0 to 2, selects both the colours in Looks and the shape. Y grows downward, so an angle of
// 90 degrees points down the screen.
constexpr float Pi = 3.14159265f;
constexpr Rgb Ink{0, 0, 0}, White{255, 255, 255}, Star{255, 240, 90}, Sweat{150, 210, 255};

// Left has no view of its own: it is the Side drawing mirrored.
enum View { Front, Side, Back };
enum Mood { Calm, Hurt, Dazed, Panic };

struct Look {
    Shade body;
    Rgb accent;  // spikes, moss
    Rgb belly;
    Rgb eye;
    Rgb foot;
};

// Indexed by kind without a range check; the order must match the shapes chosen in Body and
// Flying.
const Look Looks[3] = {
    {{{228, 88, 48}, {255, 140, 90}, {170, 54, 30}}, {150, 46, 30}, {255, 222, 174}, Ink, {120, 50, 30}},
    {{{72, 150, 250}, {150, 206, 255}, {40, 96, 200}}, {40, 96, 200}, {200, 232, 255}, Ink, {40, 96, 200}},
    {{{150, 156, 132}, {190, 196, 170}, {104, 110, 92}}, {86, 160, 64}, {176, 180, 156}, {255, 220, 60}, {90, 92, 80}},
};

void Face(Image& c, int kind, View v, Mood m, float cx, float cy) {
    if (v == Back) return;
    const Look& L = Looks[kind];
    float ex[2] = {cx - 5, cx + 5};
    // The side view shows one eye. The other is moved to a negative x, which the loop skips.
    if (v == Side) ex[0] = -100, ex[1] = cx + 7;
    for (float x : ex) {
        if (x < 0) continue;
        int ix = static_cast<int>(x), iy = static_cast<int>(cy - 2);
        switch (m) {
        case Calm:
            FillRect(c, ix - 1, iy - 1, 3, 4, L.eye);
            c.Set(ix, iy - 1, White);
            break;
        case Hurt:
            // Five pixels forming an X.
            c.Set(ix - 1, iy - 1, L.eye), c.Set(ix, iy, L.eye), c.Set(ix + 1, iy + 1, L.eye);
            c.Set(ix - 1, iy + 1, L.eye), c.Set(ix + 1, iy - 1, L.eye);
            break;
        case Dazed:
            // Four pixels forming a hollow diamond.
            c.Set(ix - 1, iy, L.eye), c.Set(ix, iy - 1, L.eye), c.Set(ix + 1, iy, L.eye), c.Set(ix, iy + 1, L.eye);
            break;
        case Panic:
            FillRect(c, ix - 2, iy - 2, 4, 5, White);
            FillRect(c, ix - 1, iy - 1, 2, 2, L.eye);
            break;
        }
    }
    float mx = v == Side ? cx + 9 : cx;
    // Panic and Hurt open the mouth; the other moods get a flat line three pixels wide.
    if (m == Panic || m == Hurt) FillEllipse(c, mx, cy + 5, 2, 1.6f, Rgb{120, 20, 40});
    else FillRect(c, static_cast<int>(mx - 1), static_cast<int>(cy + 4), 3, 1, Rgb{120, 40, 40});
}

// The body seen from the front, the right side or the back; squash > 0 flattens it.
void Body(Image& c, int kind, View v, float cx, float cy, float squash, bool flash) {
    const Look& L = Looks[kind];
    // A flash swaps the body colours for near white; the spikes and the top moss follow it below.
    Shade s = flash ? Shade{Rgb{255, 250, 250}, Rgb{255, 255, 255}, Rgb{230, 220, 220}} : L.body;
    // What the height loses the width gains: squash 2 gives radii of 15 and 10.
    float rx = 13 + squash, ry = 12 - squash;
    switch (kind) {
    case 0: {  // hedgehog: a ring of spikes round a round body
        // 270 degrees is up, so the front view has spikes over the top half only. The side view
        // runs from 100 to 280 in steps of 30, which puts them along the back of a body facing
        // right.
        int from = v == Front ? 180 : (v == Side ? 100 : 0), to = v == Front ? 360 : (v == Side ? 300 : 360);
        for (int a = from; a <= to; a += 30) {
            float r = a * Pi / 180, dx = std::cos(r), dy = std::sin(r);
            FillPolygon(c, {{cx + dx * rx * 0.6f - dy * 4, cy + dy * ry * 0.6f + dx * 4}, {cx + dx * (rx + 7), cy + dy * (ry + 7)},
                            {cx + dx * rx * 0.6f + dy * 4, cy + dy * ry * 0.6f - dx * 4}}, flash ? s.dark : L.accent);
        }
        // Painted after the spikes to cover their bases, which start at 60% of the radius.
        FillEllipse(c, cx, cy, rx, ry, s);
        if (v == Front) FillEllipse(c, cx, cy + 3, rx * 0.62f, ry * 0.6f, L.belly);
        if (v == Side) {
            FillEllipse(c, cx + 6, cy + 2, 7, 6, L.belly);
            FillEllipse(c, cx + 13, cy + 2, 2, 2, Ink);  // nose
        }
        if (v == Front) FillEllipse(c, cx, cy + 2, 1.8f, 1.5f, Ink);
        break;
    }
    case 1: {  // slime: a drop with a shine
        float top = cy - ry - 8;
        // From the side the drop's point leans 3 pixels back, away from the facing.
        FillPolygon(c, {{cx - rx * 0.55f, cy - ry * 0.5f}, {cx + (v == Side ? -3 : 0), top}, {cx + rx * 0.55f, cy - ry * 0.5f}}, s.base);
        FillEllipse(c, cx, cy + 1, rx + 1, ry, s);
        if (v != Back) FillEllipse(c, cx - rx * 0.45f, cy - ry * 0.45f, 2.5f, 3.5f, White);
        else FillEllipse(c, cx + rx * 0.4f, cy - ry * 0.3f, 2, 3, s.light);
        break;
    }
    default: {  // golem: a rounded block with moss on top
        FillPolygon(c, {{cx - rx, cy - ry + 4}, {cx - rx + 4, cy - ry}, {cx + rx - 4, cy - ry}, {cx + rx, cy - ry + 4},
                        {cx + rx, cy + ry - 2}, {cx + rx - 3, cy + ry}, {cx - rx + 3, cy + ry}, {cx - rx, cy + ry - 2}}, s);
        FillEllipse(c, cx, cy - ry + 2, rx - 2, 4, flash ? s.light : L.accent);
        FillEllipse(c, cx - 5, cy - ry + 1, 3, 1.5f, flash ? s.light : Rgb{130, 200, 96});
        Line(c, cx - rx + 3, cy + 5, cx - 3, cy + 8, 1, s.dark);  // cracks
        Line(c, cx + 5, cy + ry - 2, cx + 8, cy + 3, 1, s.dark);
        if (v == Back) FillEllipse(c, cx, cy, rx - 3, 3, L.accent);
        break;
    }
    }
}

void Feet(Image& c, int kind, View v, float cx, float ground, float step) {
    const Rgb f = Looks[kind].foot;
    if (v == Side) {
        // The feet slide in opposite directions: step -1 sets them 13 pixels apart, step 1 only 1
        // apart.
        FillEllipse(c, cx - 3 + 3 * step, ground, 3.5f, 2.2f, f);
        FillEllipse(c, cx + 4 - 3 * step, ground, 3.5f, 2.2f, f);
    } else {
        // Seen from the front or back, the sign of step picks the foot that rises: 1 lifts the
        // left one by 2 pixels, -1 the right one.
        FillEllipse(c, cx - 6, ground - std::max(0.f, step) * 2, 3.5f, 2.2f, f);
        FillEllipse(c, cx + 6, ground - std::max(0.f, -step) * 2, 3.5f, 2.2f, f);
    }
}

void Sparkle(Image& c, float x, float y, Rgb col) {
    Line(c, x - 2, y, x + 2, y, 1, col);
    Line(c, x, y - 2, x, y + 2, 1, col);
}

// A pose on the ground, drawn facing right when the view is Side.
void Standing(Image& c, int kind, int facing, int column) {
    View v = facing == 0 ? Front : (facing == 2 ? Back : Side);
    float cx = 28, cy = 35, lift = 0, squash = 0, step = 0, lean = 0;
    Mood mood = Calm;
    bool flash = false;
    // Columns 0 and 1 are idle, 2 to 5 walking, 6 and 7 hurt, 8 dazed, 9 and 10 panicking on the
    // spot, 11 and 12 running in panic.
    if (column <= 1) {
        squash = column;
    } else if (column <= 5) {
        const float steps[4] = {-1, 0, 1, 0};
        step = steps[column - 2];
        // The body rises on the two steps where the feet pass the middle.
        lift = (column == 3 || column == 5) ? 2 : 0;
    } else if (column <= 7) {
        // The centre jumps from 26 to 30 between the two pictures, which reads as a shake; only
        // the first one flashes.
        mood = Hurt, flash = column == 6, cx += column == 6 ? -2 : 2;
    } else if (column == 8) {
        mood = Dazed, squash = 2;
    } else if (column <= 10) {
        mood = Panic, lift = column == 10 ? 4 : 0;
    } else {
        // The lean moves body and face but not the feet, so the runner tips forward.
        mood = Panic, lean = column == 11 ? 3 : 4, step = column == 11 ? -1 : 1, lift = 1;
    }
    // Feet come first so that the body overlaps them, and the face goes on last. The feet follow
    // only 0.3 of the lift: in column 10 the body rises 4 pixels and the feet 1.2.
    Feet(c, kind, v, cx, 49 - lift * 0.3f, step);
    Body(c, kind, v, cx + lean, cy - lift, squash, flash);
    Face(c, kind, v, mood, cx + lean, cy - lift + 1);
    if (column == 8)
        for (int k = 0; k < 3; ++k) Sparkle(c, cx - 10 + k * 10, 11 + (k % 2) * 3, Star);
    if (mood == Panic) FillEllipse(c, cx + 15, cy - 12 - lift, 1.8f, 2.8f, Sweat);
    if (column >= 11) {  // dust kicked up behind the runner
        FillEllipse(c, cx - 17, 48, 3, 2.5f, Rgb{220, 210, 190});
        FillEllipse(c, cx - 22, 46, 2, 2, Rgb{220, 210, 190});
    }
}

// In flight: curled up, turned by the effect step, with speed lines behind.
void Flying(Image& c, int kind, int launchFacing, int step) {
    // Down, right, up, left, then down-right, up-right, down-left, up-left. The first four follow
    // the order of the ground rows.
    const float angles[8] = {90, 0, 270, 180, 45, 315, 135, 225};
    float a = angles[launchFacing] * Pi / 180, dx = std::cos(a), dy = std::sin(a);
    float cx = 28, cy = 28;
    // Speed lines behind, ending short of the cell's edge.
    for (int k = -1; k <= 1; ++k) {
        // The three lines lie 7 pixels apart across the flight. The middle one is 4 longer, and
        // step 1 adds 2 to each, so the longest ends 25 pixels from the centre.
        float ox = -dy * k * 7, oy = dx * k * 7;
        float len = 4 + (k == 0 ? 4 : 0) + step * 2;
        Line(c, cx - dx * 15 + ox, cy - dy * 15 + oy, cx - dx * (15 + len) + ox, cy - dy * (15 + len) + oy, 2, Rgb{255, 255, 255});
    }
    const Look& L = Looks[kind];
    if (kind == 0) {
        // Nine spikes 40 degrees apart; step 1 turns them by 20, half a gap, so the two pictures
        // alternate as a spin.
        for (int s = 0; s < 360; s += 40) {
            float r = (s + step * 20) * Pi / 180, ex = std::cos(r), ey = std::sin(r);
            FillPolygon(c, {{cx + ex * 8 - ey * 4, cy + ey * 8 + ex * 4}, {cx + ex * 18, cy + ey * 18}, {cx + ex * 8 + ey * 4, cy + ey * 8 - ex * 4}}, L.accent);
        }
        FillEllipse(c, cx, cy, 12, 12, L.body);
        FillEllipse(c, cx + dx * 4, cy + dy * 4, 5, 5, L.belly);
    } else if (kind == 1) {
        // Stretched along the flight, the drop's point trailing.
        Image drop(56, 56, Magenta);
        FillEllipse(drop, 31, 28, 12, 10, L.body);
        FillPolygon(drop, {{22, 20}, {5, 28}, {22, 36}}, L.body.base);
        FillEllipse(drop, 35, 24, 2.5f, 2, White);
        for (int y = 0; y < 56; ++y)
            for (int x = 0; x < 56; ++x) {
                float u = x - 28.f, w = y - 28.f;
                // Works backwards from each target pixel to its source in the drop, so the
                // rotation leaves no holes. Flying down (dx 0, dy 1), target (28, 40) reads source
                // (40, 28), near the drop's front end.
                int sx = static_cast<int>(std::lround(28 + u * dx + w * dy)), sy = static_cast<int>(std::lround(28 - u * dy + w * dx));
                // Inside has to be tested first, because turned corners map outside the drop.
                // Skipping magenta keeps the speed lines already painted.
                if (drop.Inside(sx, sy) && !(drop.At(sx, sy) == Magenta)) c.Set(x, y, drop.At(sx, sy));
            }
        // The eyes are added after the turn, so they stay upright in every direction.
        FillRect(c, static_cast<int>(cx + dx * 5 - 4), static_cast<int>(cy + dy * 5 - 1), 2, 3, Ink);
        FillRect(c, static_cast<int>(cx + dx * 5 + 2), static_cast<int>(cy + dy * 5 - 1), 2, 3, Ink);
    } else {
        FillEllipse(c, cx, cy, 13, 12, L.body);
        // Step 1 moves the moss an eighth of a turn round the body, which suggests rolling.
        float r = step * Pi / 4;
        FillEllipse(c, cx + std::cos(r) * -4, cy + std::sin(r) * -5 - 2, 7, 3.5f, L.accent);
        Line(c, cx - 6, cy + 5, cx + 2, cy + 8, 1, L.body.dark);
    }
}

Image PaintCompanion(int kind) {
    return MakeSheet(13, 6, 56, 56, Magenta, Ink, [kind](Image& c, int column, int row) {
        if (row >= 4) {
            // Flight has eight directions, so nothing is drawn in columns 8 to 12 of these rows.
            if (column < 8) Flying(c, kind, column, row - 4);
            return;
        }
        if (row != 3) {
            Standing(c, kind, row, column);
            return;
        }
        // Drawn facing right on a scratch cell and then mirrored, so Standing never has to handle
        // left.
        Image right(56, 56, Magenta);
        Standing(right, kind, 1, column);
        c.Paste(right.MirrorX(), 0, 0);
    });
}

}  // namespace

Image PaintCompanion0() { return PaintCompanion(0); }
Image PaintCompanion1() { return PaintCompanion(1); }
Image PaintCompanion2() { return PaintCompanion(2); }

// Companion 0's blaze: a cone of fire opening ahead of it from the point the
// game draws it at (the companion's centre lies on the cell's near edge).
Image PaintCompanionEffect() {
    return MakeSheet(8, 2, 56, 56, Magenta, Rgb{140, 30, 10}, [](Image& c, int column, int row) {
        const float angles[8] = {90, 0, 270, 180, 45, 315, 135, 225};
        // Each origin lies on the edge or corner opposite the direction of fire: column 0 fires
        // down from the top middle, column 4 down-right from the top left corner. Both tables must
        // keep the same order.
        const Pt origins[8] = {{28, 0}, {0, 28}, {28, 56}, {56, 28}, {0, 0}, {0, 56}, {56, 0}, {56, 56}};
        float a = angles[column] * Pi / 180, dx = std::cos(a), dy = std::sin(a);
        Pt o = origins[column];
        float reach = column >= 4 ? 56 : 48;  // the diagonals' flanks stay inside the cell
        const Rgb tones[3] = {{240, 80, 20}, {255, 170, 40}, {255, 240, 170}};
        // From the outer tone to the inner, each cone is narrower and shorter, so the earlier
        // colour stays visible around it.
        for (int t = 0; t < 3; ++t) {
            // Row 1 is narrower but longer than row 0. For the outer cone fired straight, the
            // length goes from 42.24 to 48, and the tip at 1.08 times that reaches 51.84, still
            // inside the 56-pixel cell.
            float spread = (0.42f - t * 0.12f) * (row ? 0.8f : 1.0f);
            float len = reach * (1 - t * 0.22f) * (row ? 1.0f : 0.88f);
            float ca = std::cos(spread), sa = std::sin(spread);
            // The two flanks are the firing direction turned by the spread to either side.
            Pt l{o.x + (dx * ca - dy * sa) * len, o.y + (dy * ca + dx * sa) * len};
            Pt r{o.x + (dx * ca + dy * sa) * len, o.y + (dy * ca - dx * sa) * len};
            Pt tip{o.x + dx * len * 1.08f, o.y + dy * len * 1.08f};
            FillPolygon(c, {{o.x + dx * 6, o.y + dy * 6}, l, tip, r}, tones[t]);
        }
    });
}
