// rapitum-docs DIR: draws DIR/pictures.png (every picture with its cell grid)
// and DIR/stage.png (the whole stage).
// rapitum-docs --show FILE ZOOM OUT.png: one picture, magnified, for a close look.
#include <cstdio>
#include <cstdlib>
#include <string>
#include "art/pictures.h"
#include "docs/contact_sheet.h"
#include "docs/png.h"
#include "docs/stage_map.h"
#include "stage/stage_design.h"

namespace {

int Fail(const std::string& error) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    if (argc == 5 && std::string(argv[1]) == "--show") {
        const PictureSpec* picture = FindPicture(argv[2]);
        if (!picture) return Fail(std::string("no picture ") + argv[2]);
        int zoom = std::atoi(argv[3]);
        if (zoom == 0 || zoom > 16 || zoom < -16) return Fail("zoom must be 1..16 or -16..-1");
        return WritePng(argv[4], Presented(*picture, picture->paint(), zoom), error) ? 0 : Fail(error);
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIR | --show BMP/file.bmp ZOOM OUT.png\n", argv[0]);
        return 2;
    }
    std::string dir = argv[1];
    if (!WritePng(dir + "/pictures.png", ContactSheet(), error)) return Fail(error);
    const PictureSpec* tiles = FindPicture("BMP/m_cp.bmp");
    if (!WritePng(dir + "/stage.png", StageMap(DesignStage(), tiles->paint()), error)) return Fail(error);
    return 0;
}
