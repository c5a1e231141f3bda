// The game's pictures: file names as the game loads them (one BMP folder:
// the game names it in both cases and the loader ignores case), sizes, cell grids,
// key colours, the cells the game can draw, and the painter of each.
#pragma once
#include <string>
#include <vector>
#include "art/image.h"

enum class Key {
    Black,    // transparent where pure black
    TopLeft,  // transparent where the colour of the top-left pixel
};

enum class Layout {
    Sprites,  // figures in cells, background keyed
    Tiles,    // map tiles, every pixel shows
    Border,   // window border: opaque frame around a keyed playfield
};

struct Cell {
    int column, row;
};

struct PictureSpec {
    std::string path;  // relative to the program folder, '/' separated
    int width, height;
    int cellWidth, cellHeight;
    Key key;
    Layout layout;
    std::vector<Cell> drawable;  // cells the game can draw (Sprites)
    Image (*paint)();
};

const std::vector<PictureSpec>& Pictures();
const PictureSpec* FindPicture(const std::string& path);

// The playfield the border leaves open, right and bottom exclusive.
constexpr int PlayfieldLeft = 16, PlayfieldTop = 12, PlayfieldRight = 784, PlayfieldBottom = 588;
