// rapitum-datagen OUTDIR: writes the game's pictures to OUTDIR/BMP/... and the
// four stage files to OUTDIR. Every picture and the stage are checked; any
// fault is reported and fails the run, and so the build.
#include <cstdio>
#include <filesystem>
#include "art/bmp.h"
#include "art/picture_check.h"
#include "art/pictures.h"
#include "stage/stage_check.h"
#include "stage/stage_design.h"
#include "stage/stage_files.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
        return 2;
    }
    std::filesystem::path out = argv[1];
    int faults = 0;
    for (const PictureSpec& picture : Pictures()) {
        Image img = picture.paint();
        for (const std::string& p : CheckPicture(picture, img)) std::fprintf(stderr, "%s\n", p.c_str()), ++faults;
        std::filesystem::path path = out / picture.path;
        std::error_code ec;
        std::filesystem::create_directories(path.parent_path(), ec);
        std::string error;
        if (!WriteBmp(path.string(), img, error)) std::fprintf(stderr, "%s\n", error.c_str()), ++faults;
    }
    Stage stage = DesignStage();
    for (const std::string& p : CheckStage(stage)) std::fprintf(stderr, "stage: %s\n", p.c_str()), ++faults;
    std::string error;
    if (!WriteStageFiles(out.string(), stage, error)) std::fprintf(stderr, "%s\n", error.c_str()), ++faults;
    return faults == 0 ? 0 : 1;
}
