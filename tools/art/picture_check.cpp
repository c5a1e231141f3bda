// The rules every generated picture is checked against.
#include "art/picture_check.h"
#include <sstream>
#include "art/raster.h"

namespace {

// Compares a painted picture with its entry in the picture list and returns a line of text per
// problem. CheckPicture tests the size first, because the cell loops index pixels by the listed
// size and At does no range check. It then applies the layout's rule: no key colour in tiles, key
// colour exactly over a border's playfield, and sprite cells without enclosed key pixels and with
// enough drawn.
std::string Where(const PictureSpec& picture, int cx, int cy, int x, int y) {
    std::ostringstream s;
    s << picture.path << " cell (" << cx << ", " << cy << ") pixel (" << x << ", " << y << ")";
    return s.str();
}

// Key pixels of one cell that no path of key pixels joins to the cell's
// edge: holes that would show through the middle of a figure.
void CheckHoles(const PictureSpec& picture, const Image& img, Rgb key, int cx, int cy, std::vector<std::string>& out) {
    int x0 = cx * picture.cellWidth, y0 = cy * picture.cellHeight, w = picture.cellWidth, h = picture.cellHeight;
    // Indexed from the cell's own corner: pixel (5, 2) of a 48 wide cell is seen[101].
    std::vector<char> seen = BackgroundReachingEdge(img, x0, y0, w, h, key);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (img.At(x0 + x, y0 + y) == key && !seen[static_cast<std::size_t>(y) * w + x]) {
                out.push_back(Where(picture, cx, cy, x, y) + ": key colour inside a figure");
                return;
            }
}

// In a 48 x 48 cell of 2304 pixels, 115 drawn ones fail (2300) and 116 pass (2320).
void CheckDrawn(const PictureSpec& picture, const Image& img, Rgb key, Cell c, std::vector<std::string>& out) {
    int figure = 0;
    for (int y = 0; y < picture.cellHeight; ++y)
        for (int x = 0; x < picture.cellWidth; ++x)
            if (!(img.At(c.column * picture.cellWidth + x, c.row * picture.cellHeight + y) == key)) ++figure;
    // A few stray pixels are no frame: ask for a twentieth of the cell.
    if (figure * 20 < picture.cellWidth * picture.cellHeight)
        out.push_back(Where(picture, c.column, c.row, 0, 0) + ": cell is empty");
}

}  // namespace

std::vector<std::string> CheckPicture(const PictureSpec& picture, const Image& img) {
    std::vector<std::string> out;
    if (img.Width() != picture.width || img.Height() != picture.height) {
        std::ostringstream s;
        s << picture.path << ": size " << img.Width() << " x " << img.Height() << ", wanted " << picture.width << " x "
          << picture.height;
        out.push_back(s.str());
        return out;
    }
    // With a top-left key the corner must stay background: a figure painted over it would make its
    // own colour the key.
    Rgb key = picture.key == Key::Black ? Black : img.At(0, 0);
    switch (picture.layout) {
    case Layout::Tiles:
        for (int y = 0; y < img.Height(); ++y)
            for (int x = 0; x < img.Width(); ++x)
                if (img.At(x, y) == key) {
                    out.push_back(Where(picture, x / picture.cellWidth, y / picture.cellHeight, x, y) + ": key colour in a tile");
                    return out;
                }
        break;
    case Layout::Border:
        for (int y = 0; y < img.Height(); ++y)
            for (int x = 0; x < img.Width(); ++x) {
                bool inside = x >= PlayfieldLeft && x < PlayfieldRight && y >= PlayfieldTop && y < PlayfieldBottom;
                // Catches both errors at once: an opaque pixel inside the playfield and a key
                // pixel outside it.
                if (inside != (img.At(x, y) == key)) {
                    out.push_back(Where(picture, 0, 0, x, y) +
                                  (inside ? ": playfield not transparent" : ": key colour in the frame"));
                    return out;
                }
            }
        break;
    case Layout::Sprites:
        // Holes are looked for in every cell, but only the listed cells have to contain a figure.
        for (int cy = 0; cy < picture.height / picture.cellHeight; ++cy)
            for (int cx = 0; cx < picture.width / picture.cellWidth; ++cx) CheckHoles(picture, img, key, cx, cy, out);
        for (Cell c : picture.drawable) CheckDrawn(picture, img, key, c, out);
        break;
    }
    return out;
}
