// Copies of objects onto the back buffer and between objects. Rectangles are
// left, top, right, bottom of the source (right and bottom exclusive).
#pragma once

namespace elDraw {

// Keyed, clipped against ClipRect.
void Draw(int x, int y, int object, int left, int top, int right, int bottom);
void DrawOpaque(int x, int y, int object, int left, int top, int right, int bottom);
// Onto another object, clipped against the back buffer's ClipRect all the same.
void DrawToObject(int destination, int x, int y, int source, int left, int top, int right, int bottom);
void DrawToObjectOpaque(int destination, int x, int y, int source, int left, int top, int right,
                        int bottom);
// Scaled onto (x, y, x + width, y + height); clipped only when the device cannot stretch.
void DrawStretched(int x, int y, int object, int left, int top, int right, int bottom, int width, int height);
void DrawStretchedOpaque(int x, int y, int object, int left, int top, int right, int bottom, int width,
                         int height);
// That rectangle of the back buffer to (0, 0) of the object, unclipped.
void CaptureToObject(int object, int left, int top, int right, int bottom);

}  // namespace elDraw
