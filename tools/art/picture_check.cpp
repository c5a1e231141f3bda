#include "art/picture_check.h"
#include <sstream>
#include "art/raster.h"

namespace {

std::string Where(const PictureSpec& spec, int cx, int cy, int x, int y) {
    std::ostringstream s;
    s << spec.path << " cell (" << cx << ", " << cy << ") pixel (" << x << ", " << y << ")";
    return s.str();
}

// Key pixels of one cell that no path of key pixels joins to the cell's
// edge: holes that would show through the middle of a figure.
void CheckHoles(const PictureSpec& spec, const Image& img, Rgb key, int cx, int cy, std::vector<std::string>& out) {
    int x0 = cx * spec.cellWidth, y0 = cy * spec.cellHeight, w = spec.cellWidth, h = spec.cellHeight;
    std::vector<char> seen = BackgroundReachingEdge(img, x0, y0, w, h, key);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (img.At(x0 + x, y0 + y) == key && !seen[static_cast<std::size_t>(y) * w + x]) {
                out.push_back(Where(spec, cx, cy, x, y) + ": key colour inside a figure");
                return;
            }
}

void CheckDrawn(const PictureSpec& spec, const Image& img, Rgb key, Cell c, std::vector<std::string>& out) {
    int figure = 0;
    for (int y = 0; y < spec.cellHeight; ++y)
        for (int x = 0; x < spec.cellWidth; ++x)
            if (!(img.At(c.column * spec.cellWidth + x, c.row * spec.cellHeight + y) == key)) ++figure;
    // A few stray pixels are no frame: ask for a twentieth of the cell.
    if (figure * 20 < spec.cellWidth * spec.cellHeight)
        out.push_back(Where(spec, c.column, c.row, 0, 0) + ": cell is empty");
}

}  // namespace

std::vector<std::string> CheckPicture(const PictureSpec& spec, const Image& img) {
    std::vector<std::string> out;
    if (img.Width() != spec.width || img.Height() != spec.height) {
        std::ostringstream s;
        s << spec.path << ": size " << img.Width() << " x " << img.Height() << ", wanted " << spec.width << " x "
          << spec.height;
        out.push_back(s.str());
        return out;
    }
    Rgb key = spec.key == Key::Black ? Black : img.At(0, 0);
    switch (spec.layout) {
    case Layout::Tiles:
        for (int y = 0; y < img.Height(); ++y)
            for (int x = 0; x < img.Width(); ++x)
                if (img.At(x, y) == key) {
                    out.push_back(Where(spec, x / spec.cellWidth, y / spec.cellHeight, x, y) + ": key colour in a tile");
                    return out;
                }
        break;
    case Layout::Border:
        for (int y = 0; y < img.Height(); ++y)
            for (int x = 0; x < img.Width(); ++x) {
                bool inside = x >= PlayfieldLeft && x < PlayfieldRight && y >= PlayfieldTop && y < PlayfieldBottom;
                if (inside != (img.At(x, y) == key)) {
                    out.push_back(Where(spec, 0, 0, x, y) +
                                  (inside ? ": playfield not transparent" : ": key colour in the frame"));
                    return out;
                }
            }
        break;
    case Layout::Sprites:
        for (int cy = 0; cy < spec.height / spec.cellHeight; ++cy)
            for (int cx = 0; cx < spec.width / spec.cellWidth; ++cx) CheckHoles(spec, img, key, cx, cy, out);
        for (Cell c : spec.drawable) CheckDrawn(spec, img, key, c, out);
        break;
    }
    return out;
}
