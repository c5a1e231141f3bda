// The table of the game's pictures and their painters.
#include "art/pictures.h"
#include "art/painters.h"

namespace {

// Holds the list that ties each picture file to its size, cell grid, key colour, layout, drawable
// cells and painter. The cell helpers build the drawable lists that MakeList puts into the table.
// Pictures makes the table on its first call and hands out the same one from then on, and
// FindPicture searches it by path. Painters are stored as function pointers, so reading the list
// paints nothing.
std::vector<Cell> AllCells(int columns, int rows) {
    std::vector<Cell> out;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) out.push_back({c, r});
    return out;
}

// Both ends are inclusive: Rows(4, 4, 0, 1) gives the cells (0, 4) and (1, 4). A last value below
// the first gives no cells.
std::vector<Cell> Rows(int firstRow, int lastRow, int firstColumn, int lastColumn) {
    std::vector<Cell> out;
    for (int r = firstRow; r <= lastRow; ++r)
        for (int c = firstColumn; c <= lastColumn; ++c) out.push_back({c, r});
    return out;
}

// a is taken by value, so the caller's list stays as it was. Duplicates are kept, so the joined
// ranges should not overlap.
std::vector<Cell> Join(std::vector<Cell> a, const std::vector<Cell>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Hero: eight facings of standing, walking and swinging, knock-back in the
// four straight facings, and the dying row.
std::vector<Cell> HeroCells() {
    // That is 72 + 4 + 6 = 82 of the 108 cells in the 12 x 9 grid; the others are not required to
    // hold a figure.
    return Join(Join(Rows(0, 7, 0, 8), Rows(0, 3, 11, 11)), Rows(8, 8, 0, 5));
}

// Companions: four facings of every pose, then flight by launch facing.
std::vector<Cell> CompanionCells() { return Join(Rows(0, 3, 0, 12), Rows(4, 5, 0, 7)); }

std::vector<PictureSpec> MakeList() {
    // Sizes have to agree with the painter: 336 x 240 in 48 pixel cells is the 7 x 5 grid
    // PaintMelee asks for. Tiles and Border entries leave the cell list empty, since CheckPicture
    // reads it for Sprites alone.
    return {
        {"BMP/m_cp.bmp", 640, 16, 8, 8, Key::Black, Layout::Tiles, {}, PaintTiles},
        {"BMP/boss01/dragon_fireball.BMP", 56, 56, 56, 56, Key::Black, Layout::Sprites, AllCells(1, 1), PaintFireball},
        {"BMP/waku.BMP", 800, 600, 800, 600, Key::Black, Layout::Border, {}, PaintBorder},
        {"BMP/kake.bmp", 48, 16, 48, 16, Key::Black, Layout::Sprites, AllCells(1, 1), PaintShadow},
        {"BMP/item.bmp", 96, 48, 48, 48, Key::Black, Layout::Sprites, AllCells(2, 1), PaintItems},
        {"BMP/g_a1.bmp", 48, 32, 48, 32, Key::Black, Layout::Sprites, AllCells(1, 1), PaintBlowVertical},
        {"BMP/g_a2.bmp", 32, 48, 32, 48, Key::Black, Layout::Sprites, AllCells(1, 1), PaintBlowSide},
        {"BMP/Ya.bmp", 48, 12, 12, 12, Key::Black, Layout::Sprites, AllCells(4, 1), PaintArrows},
        {"BMP/atya.bmp", 240, 240, 48, 48, Key::Black, Layout::Sprites, Join(Rows(0, 3, 0, 4), Rows(4, 4, 0, 1)),
         PaintArcher},
        {"BMP/tate1.bmp", 96, 240, 48, 48, Key::Black, Layout::Sprites, AllCells(2, 5), PaintSentry},
        {"BMP/enemy00_00.bmp", 336, 240, 48, 48, Key::TopLeft, Layout::Sprites, AllCells(7, 5), PaintBrawler},
        {"BMP/enemy00_01.bmp", 336, 240, 48, 48, Key::TopLeft, Layout::Sprites, AllCells(7, 5), PaintProwler},
        {"BMP/boss01/sakebi.bmp", 160, 80, 160, 80, Key::TopLeft, Layout::Sprites, AllCells(1, 1), PaintRoar},
        {"BMP/boss01/d_kage.bmp", 260, 80, 260, 80, Key::TopLeft, Layout::Sprites, AllCells(1, 1), PaintDragonShadow},
        {"BMP/boss01/dragon_head.bmp", 540, 500, 180, 250, Key::TopLeft, Layout::Sprites, AllCells(3, 2),
         PaintDragonHead},
        {"BMP/boss01/dragon_haba00.bmp", 600, 250, 600, 250, Key::TopLeft, Layout::Sprites, AllCells(1, 1),
         PaintDragonWings0},
        {"BMP/boss01/dragon_haba01.bmp", 600, 250, 600, 250, Key::TopLeft, Layout::Sprites, AllCells(1, 1),
         PaintDragonWings1},
        {"BMP/boss01/dragon_haba02.bmp", 600, 250, 600, 250, Key::TopLeft, Layout::Sprites, AllCells(1, 1),
         PaintDragonWings2},
        {"BMP/boss01/dragon_haba03.bmp", 600, 250, 600, 250, Key::TopLeft, Layout::Sprites, AllCells(1, 1),
         PaintDragonWings3},
        {"BMP/boss01/dragon_haba04.bmp", 600, 250, 600, 250, Key::TopLeft, Layout::Sprites, AllCells(1, 1),
         PaintDragonWings4},
        {"BMP/princess.bmp", 1152, 864, 96, 96, Key::TopLeft, Layout::Sprites, HeroCells(), PaintPrincess},
        {"BMP/damenzu_00.bmp", 728, 336, 56, 56, Key::TopLeft, Layout::Sprites, CompanionCells(), PaintCompanion0},
        {"BMP/damenzu_01.bmp", 728, 336, 56, 56, Key::TopLeft, Layout::Sprites, CompanionCells(), PaintCompanion1},
        {"BMP/damenzu_02.bmp", 728, 336, 56, 56, Key::TopLeft, Layout::Sprites, CompanionCells(), PaintCompanion2},
        {"BMP/damenzu_ef00.bmp", 448, 112, 56, 56, Key::TopLeft, Layout::Sprites, AllCells(8, 2),
         PaintCompanionEffect},
    };
}

}  // namespace

const std::vector<PictureSpec>& Pictures() {
    // Built once and never changed, so the pointers FindPicture returns stay valid until the
    // program's static objects are destroyed.
    static const std::vector<PictureSpec> list = MakeList();
    return list;
}

// The match is exact, upper and lower case included, and an unknown path gives null, which the
// caller has to test for.
const PictureSpec* FindPicture(const std::string& path) {
    for (const PictureSpec& p : Pictures())
        if (p.path == path) return &p;
    return nullptr;
}
