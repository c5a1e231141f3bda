// Drawing primitives for the painters: filled shapes, thick lines and the
// dark outline that gives sprites their pixel-art edge.
#pragma once
#include <vector>
#include "art/image.h"

struct Pt {
    float x, y;
};

// A three-tone fill: light toward the upper left, dark toward the lower right.
struct Shade {
    Rgb base, light, dark;
};

Rgb Mix(Rgb a, Rgb b, float t);
Rgb Scale(Rgb c, float f);
Shade MakeShade(Rgb base);

void FillRect(Image& img, int x, int y, int w, int h, Rgb c);
void FillEllipse(Image& img, float cx, float cy, float rx, float ry, Rgb c);
void FillEllipse(Image& img, float cx, float cy, float rx, float ry, const Shade& s);
void FillPolygon(Image& img, const std::vector<Pt>& pts, Rgb c);
void FillPolygon(Image& img, const std::vector<Pt>& pts, const Shade& s);
void Line(Image& img, float x0, float y0, float x1, float y1, float width, Rgb c);
// An arc of a circle, from angle a0 to a1 (degrees, y down), drawn with a pen.
void Arc(Image& img, float cx, float cy, float r, float a0, float a1, float width, Rgb c);
// Every background pixel touching the figure (4-neighbourhood) becomes colour.
void Outline(Image& img, Rgb background, Rgb colour);
// For each pixel of the rectangle: whether it is of the background colour and
// joined to the rectangle's edge through background pixels (4-neighbourhood).
std::vector<char> BackgroundReachingEdge(const Image& img, int x0, int y0, int w, int h, Rgb background);
// Background pixels enclosed by the figure (not joined to the picture's edge)
// take colour: a loop of a swoosh or a weapon must not show a hole.
void FillHoles(Image& img, Rgb background, Rgb colour);
