// eldemo-datagen OUTDIR: writes the demo's data into OUTDIR (the build
// folder's demo/). Any failure is reported and fails the build.
#include <cstdio>
#include <filesystem>
#include <string>
#include "demo/demo_data.h"

namespace {

struct Writer {
    const char* what;
    bool (*write)(const std::string& dir, std::string* error);
};

const Writer kWriters[] = {
    {"pictures", WriteDemoPictures},
    {"effect pictures", WriteEffectPictures},
    {"music", WriteDemoMusic},
    {"packs", WriteDemoPacks},
    {"sounds", WriteDemoSounds},
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
        return 2;
    }
    std::error_code ec;
    std::filesystem::create_directories(argv[1], ec);
    int faults = 0;
    for (const Writer& w : kWriters) {
        std::string error;
        if (!w.write(argv[1], &error)) {
            std::fprintf(stderr, "demo %s: %s\n", w.what, error.c_str());
            ++faults;
        }
    }
    return faults == 0 ? 0 : 1;
}
