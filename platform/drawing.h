// Pens, brushes and vector drawing on device contexts (bitmap.h), in place of
// the window system's drawing layer, by a rasteriser of our own.
//
// Coordinates are surface pixels; drawing is clipped to the surface only.
// Colours are 0x00BBGGRR, written in the surface's format without any
// blending (no anti-aliasing), so a colour key drawn stays one exact value.
//
// Shapes follow the window system's rules: a line of a one-pixel pen leaves
// out its last point; a wider pen covers every pixel closer to the line than
// half its width (round ends and joins), exactly `width` pixels across a
// horizontal or vertical line; a polygon fills the pixels whose centres lie
// inside by the alternate (even-odd) rule, then strokes its closed outline;
// a rectangle's box (right and bottom exclusive) holds its one-pixel outline.
// The diagonal cross-hatch is an 8 x 8 pattern anchored at the surface's
// (0, 0); its gaps take the background colour (SetBkColor of fonts.h) when
// the background mode is OPAQUE and stay untouched when it is TRANSPARENT.
#pragma once
#include "platform/fonts.h"
#include "platform/types.h"

namespace plat {

struct GdiObject;   // opaque: a pen or a brush

constexpr int PS_SOLID = 0;
constexpr int HS_DIAGCROSS = 5;
// GetStockObject indexes.
constexpr int WHITE_BRUSH = 0;
constexpr int NULL_BRUSH = 5;
constexpr int HOLLOW_BRUSH = NULL_BRUSH;
constexpr int BLACK_PEN = 7;

// Objects come from a fixed pool of 64, so drawing every frame allocates
// nothing; null when the pool is used up or the style is not PS_SOLID /
// HS_DIAGCROSS. Width 0 or less is one pixel. Called by elDraw's primitives.
GdiObject* CreatePen(int style, int width, ColorRef color);
GdiObject* CreateSolidBrush(ColorRef color);
GdiObject* CreateHatchBrush(int hatch, ColorRef color);
// Never deleted; DeleteObject on one does nothing.
GdiObject* GetStockObject(int index);
// Selects a pen or a brush into the context and returns the one it replaces
// (a fresh context holds BLACK_PEN and WHITE_BRUSH); null for a bad object.
GdiObject* SelectObject(DeviceContext* dc, GdiObject* object);
// Returns the object to the pool; a context that still holds it draws with
// the stock object of its kind.
bool DeleteObject(GdiObject* object);

// The current position, for LineTo; *previous (when given) gets the old one.
bool MoveToEx(DeviceContext* dc, int x, int y, Point* previous);
// From the current position to (x, y) with the pen; (x, y) becomes current.
bool LineTo(DeviceContext* dc, int x, int y);
// At least 2 and at most MaxPolygonPoints points.
constexpr int MaxPolygonPoints = 4096;
bool Polygon(DeviceContext* dc, const Point* points, int count);
bool Rectangle(DeviceContext* dc, int left, int top, int right, int bottom);
// Cubic segments: a start point, then three points (two controls and the
// end) per segment; count is 1 + 3n. Each segment is flattened into pieces
// of about two pixels, so no gap or corner shows.
bool PolyBezier(DeviceContext* dc, const Point* points, int count);
// Inverts every bit of the colour of each pixel in the rectangle.
bool InvertRect(DeviceContext* dc, const Rect* rect);

}  // namespace plat
