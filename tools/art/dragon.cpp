// The dragon: a red body whose wings beat through five pictures, a horned
// head on a long neck in three poses, its roar and its shadow.
#include <cmath>
#include "art/painters.h"
#include "art/raster.h"
#include "art/sheet.h"

namespace {

constexpr float Pi = 3.14159265f;
const Shade Scales{{200, 48, 40}, {238, 92, 70}, {138, 28, 30}};
const Shade Belly{{236, 186, 90}, {255, 222, 140}, {190, 136, 56}};
const Shade Membrane{{150, 40, 52}, {190, 70, 76}, {106, 24, 38}};
constexpr Rgb Bone{110, 28, 34}, Ivory{240, 230, 200}, Plate{190, 136, 56}, Ink{0, 0, 0};

// Right wing, from the shoulder: elbow, tip, three finger tips.
struct Wing {
    Pt elbow, tip, f1, f2, f3;
};

const Wing Wings[5] = {
    {{440, 28}, {500, 4}, {556, 72}, {524, 142}, {452, 182}},    // 0 raised
    {{482, 70}, {590, 58}, {592, 132}, {532, 184}, {456, 198}},  // 1 level
    {{470, 132}, {556, 204}, {522, 242}, {470, 246}, {420, 228}}, // 2 beaten down
    {{468, 46}, {574, 22}, {590, 110}, {540, 172}, {460, 196}},  // 3 opening
    {{492, 60}, {597, 46}, {597, 142}, {556, 204}, {470, 218}},  // 4 spread wide
};

Pt Toward(Pt a, Pt b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
Pt Mid(Pt a, Pt b, Pt pull, float t) { return Toward(Toward(a, b, 0.5f), pull, t); }

void DrawWing(Image& c, const Wing& w) {
    const Pt s{382, 100}, root{372, 186};
    // The membrane's trailing edge sags between the fingers.
    std::vector<Pt> m = {s, w.elbow, w.tip, Mid(w.tip, w.f1, w.elbow, 0.18f), w.f1, Mid(w.f1, w.f2, w.elbow, 0.2f), w.f2,
                         Mid(w.f2, w.f3, w.elbow, 0.2f), w.f3, Mid(w.f3, root, w.elbow, 0.15f), root};
    FillPolygon(c, m, Membrane);
    std::vector<Pt> inner = {Toward(s, w.elbow, 0.2f), Toward(w.elbow, w.f1, 0.1f), Toward(w.elbow, w.f1, 0.6f), Toward(w.elbow, w.f2, 0.6f),
                             Toward(w.elbow, w.f3, 0.6f), Toward(s, root, 0.5f)};
    FillPolygon(c, inner, Membrane.light);
    for (Pt f : {w.f1, w.f2, w.f3}) Line(c, w.elbow.x, w.elbow.y, f.x, f.y, 3, Bone);
    Line(c, s.x, s.y, w.elbow.x, w.elbow.y, 9, Scales.dark);
    Line(c, s.x, s.y, w.elbow.x, w.elbow.y, 5, Scales.base);
    Line(c, w.elbow.x, w.elbow.y, w.tip.x, w.tip.y, 5, Scales.dark);
    FillPolygon(c, {{w.elbow.x - 4, w.elbow.y}, {w.elbow.x + 2, w.elbow.y - 12}, {w.elbow.x + 5, w.elbow.y + 1}}, Ivory);
}

Image Body(int pose) {
    Image half(600, 250, Magenta);
    DrawWing(half, Wings[pose]);
    Image img = half.MirrorX();
    img.Paste(half, 0, 0, &Magenta);
    // Back spikes, torso, golden belly plates, forelegs with claws.
    for (int k = -3; k <= 3; ++k) {
        float x = 300 + k * 26, y = 60 + std::abs(k) * 9.f;
        FillPolygon(img, {{x - 11, y + 14}, {x, y - 16}, {x + 11, y + 14}}, Scales.dark);
    }
    FillEllipse(img, 300, 146, 96, 88, Scales);
    FillEllipse(img, 300, 164, 54, 70, Belly);
    for (int y = 110; y < 232; y += 13) {
        float half = 54 * std::sqrt(std::max(0.f, 1 - ((y - 164) / 70.f) * ((y - 164) / 70.f)));
        Line(img, 300 - half + 4, y, 300 + half - 4, y, 1.5f, Plate);
    }
    for (float lx : {222.f, 378.f}) {
        FillEllipse(img, lx, 212, 32, 28, Scales);
        for (int k = -1; k <= 1; ++k)
            FillPolygon(img, {{lx + k * 14 - 5, 234}, {lx + k * 14, 249}, {lx + k * 14 + 5, 234}}, Ivory);
    }
    Outline(img, Magenta, Ink);
    FillHoles(img, Magenta, Ink);
    return img;
}

enum HeadPose { Raised, Resting, Roaring };

void Head(Image& c, HeadPose pose) {
    const float cx = 96;  // looking a little toward the middle of the room
    // The open jaw hangs lowest: that pose sits higher so the chin stays in the cell.
    float hy = pose == Raised ? 160 : (pose == Roaring ? 170 : 182);
    // The neck comes down from above the window.
    FillPolygon(c, {{cx - 30, 0}, {cx + 22, 0}, {cx + 26, hy - 10}, {cx - 30, hy - 10}}, Scales);
    for (float y = 10; y < hy - 20; y += 16) FillEllipse(c, cx - 2, y, 13, 6, Belly);
    // Horns and frills.
    for (int side : {-1, 1}) {
        Pt base{cx + side * 30, hy - 24};
        FillPolygon(c, {{base.x - 8, base.y + 6}, {base.x + side * 40, base.y - 50}, {base.x + 8, base.y - 4}}, Ivory);
        FillPolygon(c, {{cx + side * 40, hy - 6}, {cx + side * 64, hy - 24}, {cx + side * 58, hy + 10}, {cx + side * 44, hy + 12}}, Membrane);
    }
    FillEllipse(c, cx, hy, 46, 34, Scales);
    if (pose == Raised) {
        // Rearing back: the snout points up, the throat's plates face us.
        FillEllipse(c, cx, hy - 28, 24, 16, Scales);
        FillEllipse(c, cx, hy + 14, 28, 22, Belly);
        for (int y = -2; y < 30; y += 8) Line(c, cx - 22, hy + y, cx + 22, hy + y, 1.5f, Plate);
        FillEllipse(c, cx - 8, hy - 36, 3, 2, Ink), FillEllipse(c, cx + 8, hy - 36, 3, 2, Ink);
    } else {
        FillEllipse(c, cx, hy + 30, 32, 24, Scales);
        FillEllipse(c, cx - 10, hy + 38, 3.5f, 2.5f, Ink), FillEllipse(c, cx + 10, hy + 38, 3.5f, 2.5f, Ink);
        if (pose == Roaring) {
            FillEllipse(c, cx, hy + 56, 26, 17, Rgb{110, 16, 24});
            FillEllipse(c, cx, hy + 62, 16, 9, Rgb{255, 140, 40});
            FillEllipse(c, cx, hy + 64, 8, 5, Rgb{255, 230, 120});
            for (int k = -2; k <= 2; ++k) {
                FillPolygon(c, {{cx + k * 9 - 3, hy + 42}, {cx + k * 9, hy + 52}, {cx + k * 9 + 3, hy + 42}}, Ivory);
                FillPolygon(c, {{cx + k * 9 - 3, hy + 72}, {cx + k * 9, hy + 64}, {cx + k * 9 + 3, hy + 72}}, Ivory);
            }
            FillEllipse(c, cx, hy + 71, 24, 4, Scales.dark);
        } else {
            Line(c, cx - 26, hy + 46, cx + 26, hy + 46, 2, Scales.dark);
            for (int k : {-1, 1}) FillPolygon(c, {{cx + k * 14 - 3, hy + 45}, {cx + k * 14, hy + 53}, {cx + k * 14 + 3, hy + 45}}, Ivory);
        }
    }
    // Eyes with slit pupils under angry brows.
    float ey = pose == Raised ? hy - 8 : hy + 2;
    for (int side : {-1, 1}) {
        float ex = cx + side * 22;
        FillEllipse(c, ex, ey, 9, 6, Rgb{255, 220, 40});
        FillRect(c, static_cast<int>(ex) - 1, static_cast<int>(ey) - 5, 2, 10, Ink);
        Line(c, ex - side * 12, ey - 10, ex + side * 10, ey - 5, 3, Scales.dark);
    }
}

}  // namespace

Image PaintDragonWings0() { return Body(0); }
Image PaintDragonWings1() { return Body(1); }
Image PaintDragonWings2() { return Body(2); }
Image PaintDragonWings3() { return Body(3); }
Image PaintDragonWings4() { return Body(4); }

Image PaintDragonHead() {
    return MakeSheet(3, 2, 180, 250, Magenta, Ink, [](Image& c, int column, int row) {
        const HeadPose poses[3] = {Raised, Resting, Roaring};
        Image tmp(180, 250, Magenta);
        Head(tmp, poses[column]);
        c.Paste(row == 0 ? tmp : tmp.MirrorX(), 0, 0);
    });
}

Image PaintRoar() {
    return MakeSheet(1, 1, 160, 80, Magenta, Ink, [](Image& c, int, int) {
        // Jagged sound waves bursting out below the open jaws, ending inside the picture.
        for (int ring = 0; ring < 3; ++ring) {
            float r = 22 + ring * 18;
            Pt last{};
            for (int a = 30; a <= 150; a += 10) {
                float rr = r + ((a / 10) % 2 ? 5 : -3);
                Pt p{80 + std::cos(a * Pi / 180) * rr * 1.15f, std::sin(a * Pi / 180) * rr};
                if (a > 30) {
                    Line(c, last.x, last.y, p.x, p.y, 4, Rgb{255, 210, 60});
                    Line(c, last.x, last.y, p.x, p.y, 2, Rgb{255, 255, 220});
                }
                last = p;
            }
        }
    });
}

Image PaintDragonShadow() {
    return MakeSheet(1, 1, 260, 80, Magenta, Rgb{30, 26, 34}, [](Image& c, int, int) {
        // The game draws it 150 px right of the body's corner; the body's
        // middle is 300 px in, so the shadow's middle is 150 px into the picture.
        FillEllipse(c, 150, 46, 106, 27, Rgb{44, 38, 50});
        FillEllipse(c, 150, 46, 76, 18, Rgb{36, 30, 42});
    });
}
