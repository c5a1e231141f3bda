#include "art/sheet.h"
#include "art/raster.h"

Image MakeSheet(int columns, int rows, int cellWidth, int cellHeight, Rgb key, Rgb outline, const CellPainter& paint) {
    Image sheet(columns * cellWidth, rows * cellHeight, key);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            Image cell(cellWidth, cellHeight, key);
            paint(cell, c, r);
            Outline(cell, key, outline);
            sheet.Paste(cell, c * cellWidth, r * cellHeight);
        }
    return sheet;
}
