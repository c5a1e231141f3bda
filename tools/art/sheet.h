// Builds a picture of equal cells: each cell is painted on its own canvas, so
// nothing a painter draws can spill into the next cell, and then outlined;
// gaps the outline encloses are inked. An outline equal to the key leaves
// both to the painter.
#pragma once
#include <functional>
#include "art/image.h"

using CellPainter = std::function<void(Image& cell, int column, int row)>;

// Near-black outline for the black-keyed pictures, where pure black is the key.
constexpr Rgb InkNearBlack{16, 12, 20};

Image MakeSheet(int columns, int rows, int cellWidth, int cellHeight, Rgb key, Rgb outline, const CellPainter& paint);
