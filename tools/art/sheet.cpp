// A picture of equal cells, each painted on its own canvas and outlined.
#include "art/sheet.h"
#include "art/raster.h"

Image MakeSheet(int columns, int rows, int cellWidth, int cellHeight, Rgb key, Rgb outline, const CellPainter& paint) {
    Image sheet(columns * cellWidth, rows * cellHeight, key);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            Image cell(cellWidth, cellHeight, key);
            paint(cell, c, r);
            if (outline == key) {  // the painter outlines for itself
                sheet.Paste(cell, c * cellWidth, r * cellHeight);
                continue;
            }
            Outline(cell, key, outline);
            // Slivers the outline closed off would show through the figure.
            FillHoles(cell, key, outline);
            sheet.Paste(cell, c * cellWidth, r * cellHeight);
        }
    return sheet;
}
