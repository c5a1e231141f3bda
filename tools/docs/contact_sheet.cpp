// docs/pictures.png: every picture with its cell grid.
#include "docs/contact_sheet.h"
#include <algorithm>
#include "art/raster.h"
#include "docs/label.h"

namespace {

// Lays out painted pictures on one fixed-width sheet. ContactSheet paints each picture and hands
// it to Presented, which scales it, swaps its key colour for a checkerboard and draws cell lines
// on sprites. Pictures are placed left to right on shelves first, because the sheet's height is
// known only after the last shelf; a second pass then draws captions and pastes pictures. The zoom
// that passes between them is signed: a negative value divides.
constexpr Rgb Background{40, 42, 54}, CheckA{96, 100, 112}, CheckB{80, 84, 96}, Grid{0, 230, 255};
constexpr Rgb Caption{240, 240, 240}, CaptionDim{170, 176, 190};
constexpr int SheetWidth = 1320, Gap = 16;

// The result must not be 0, since Presented divides by it. Plain pictures of up to 6272 pixels in
// area are tripled, larger ones stay at their own size.
int ZoomOf(const PictureSpec& picture) {
    if (picture.layout == Layout::Border) return -2;
    if (picture.layout == Layout::Tiles) return 2;
    return picture.width * picture.height <= 56 * 112 ? 3 : 1;
}

}  // namespace

Image Presented(const PictureSpec& picture, const Image& img, int zoom) {
    Rgb key = picture.key == Key::Black ? Black : img.At(0, 0);
    // Shrinking rounds down: at zoom -2 a width of 101 gives 50 columns, and the last one reads
    // source column 98.
    int w = zoom > 0 ? img.Width() * zoom : img.Width() / -zoom;
    int h = zoom > 0 ? img.Height() * zoom : img.Height() / -zoom;
    Image out(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int sx = zoom > 0 ? x / zoom : x * -zoom, sy = zoom > 0 ? y / zoom : y * -zoom;
            Rgb c = img.At(sx, sy);
            // The checks are counted in output pixels, so they stay 8 x 8 at any zoom.
            out.Set(x, y, c == key ? (((x / 8) + (y / 8)) % 2 ? CheckA : CheckB) : c);
        }
    if (picture.layout == Layout::Sprites) {
        float fx = static_cast<float>(w) / picture.width, fy = static_cast<float>(h) / picture.height;
        for (int c = 0; c <= picture.width / picture.cellWidth; ++c) {
            // The closing line falls on x = w when the cells fill the width; min pulls it back
            // onto the last column.
            int x = std::min(w - 1, static_cast<int>(c * picture.cellWidth * fx));
            for (int y = 0; y < h; ++y) out.Set(x, y, Mix(out.At(x, y), Grid, 0.6f));
        }
        for (int r = 0; r <= picture.height / picture.cellHeight; ++r) {
            int y = std::min(h - 1, static_cast<int>(r * picture.cellHeight * fy));
            for (int x = 0; x < w; ++x) out.Set(x, y, Mix(out.At(x, y), Grid, 0.6f));
        }
    }
    return out;
}

Image ContactSheet() {
    Labeler title(15), small(12);
    struct Placed {
        Image img;
        std::string name, detail;
        int x, y;
    };
    std::vector<Placed> placed;
    int x = Gap, y = Gap, shelf = 0;
    int captionHeight = title.Height() + small.Height() + 4;
    for (const PictureSpec& picture : Pictures()) {
        Image shown = Presented(picture, picture.paint(), ZoomOf(picture));
        if (x + shown.Width() > SheetWidth - Gap) x = Gap, y += shelf + Gap, shelf = 0;
        std::string detail = std::to_string(picture.width) + " x " + std::to_string(picture.height);
        if (picture.layout == Layout::Sprites && (picture.cellWidth != picture.width || picture.cellHeight != picture.height))
            detail += ", cells " + std::to_string(picture.cellWidth) + " x " + std::to_string(picture.cellHeight);
        if (picture.layout == Layout::Tiles) detail += ", tiles 8 x 8";
        int zoom = ZoomOf(picture);
        if (zoom != 1) detail += zoom > 0 ? ", shown x" + std::to_string(zoom) : ", shown 1/" + std::to_string(-zoom);
        detail += picture.key == Key::Black ? ", keyed black" : ", keyed top-left";
        // Captions are about 7 px a character in the small face, 9 in the title.
        int width = std::max({shown.Width(), static_cast<int>(detail.size()) * 7, static_cast<int>(picture.path.size()) * 9});
        // The width had to be taken before this move empties shown, and the height is read from
        // the stored copy after it.
        placed.push_back({std::move(shown), picture.path, detail, x, y});
        shelf = std::max(shelf, placed.back().img.Height() + captionHeight);
        x += width + Gap;
    }
    Image sheet(SheetWidth, y + shelf + Gap, Background);
    for (Placed& p : placed) {
        title.Draw(sheet, p.x, p.y, p.name, Caption);
        small.Draw(sheet, p.x, p.y + title.Height(), p.detail, CaptionDim);
        sheet.Paste(p.img, p.x, p.y + captionHeight);
    }
    return sheet;
}
