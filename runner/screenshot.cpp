// The last presented frame as a PNG.
#include "runner/screenshot.h"
#include <cstdio>
#include <ctime>
#include <sys/stat.h>
#include <vector>
#include "runner/fnv1a.h"
#include "runner/runner.h"
#include "platform/frame.h"
#include "platform/paths.h"

namespace runner {

namespace {

// Reads the last presented frame back from the platform layer and turns it into a PNG or a hash.
// Both take their bytes from Rgb, which unpacks each 32-bit pixel as red in bits 16-23, green in
// 8-15 and blue in 0-7 and drops the top byte, so 0x00123456 becomes 12 34 56. The key handler
// only picks a file name and then goes through SaveScreenshot.
std::vector<unsigned char> Rgb(const plat::Frame& frame) {
    std::vector<unsigned char> rgb(static_cast<std::size_t>(frame.width) * frame.height * 3);
    for (std::size_t i = 0; i < static_cast<std::size_t>(frame.width) * frame.height; ++i) {
        std::uint32_t p = frame.pixels[i];
        rgb[3 * i] = static_cast<unsigned char>(p >> 16);
        rgb[3 * i + 1] = static_cast<unsigned char>(p >> 8);
        rgb[3 * i + 2] = static_cast<unsigned char>(p);
    }
    return rgb;
}

}  // namespace

bool SaveScreenshot(const char* path) {
    plat::Frame frame = plat::PresentedFrame();
    if (!frame.pixels) {
        std::fprintf(stderr, "%s: no frame was presented; no screenshot\n", ProgramName);
        return false;
    }
    return WritePng(path, Rgb(frame).data(), frame.width, frame.height);
}

bool PresentedHash(std::uint64_t* hash) {
    plat::Frame frame = plat::PresentedFrame();
    if (!frame.pixels) return false;
    // Hashed first, its result seeding the hash of the pixels, so the same bytes laid out 2x3 and
    // 3x2 give the hash different input. Shifting keeps the byte order independent of the host:
    // 640 is 80 02 00 00.
    unsigned char size[8];
    for (int i = 0; i < 4; ++i) {
        size[i] = static_cast<unsigned char>(static_cast<std::uint32_t>(frame.width) >> (8 * i));
        size[4 + i] = static_cast<unsigned char>(static_cast<std::uint32_t>(frame.height) >> (8 * i));
    }
    std::vector<unsigned char> rgb = Rgb(frame);
    *hash = Fnv1a(rgb.data(), rgb.size(), Fnv1a(size, sizeof size));
    return true;
}

void SaveScreenshotKey() {
    char folder[1024], native[4096];
    if (!plat::UserFolderPath(plat::UserFolder::Pictures, folder, sizeof folder) ||
        !plat::ResolvePath(folder, native, sizeof native)) {
        std::fprintf(stderr, "%s: no pictures folder for the screenshot\n", ProgramName);
        return;
    }
    std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    // Two shots in one second get a number rather than one over the other.
    std::string path;
    // A failing stat is taken to mean the name is free. The first try has no number, the second
    // ends in -1, the third in -2.
    for (int n = 0; n < 100; ++n) {
        // Appended piece by piece: GCC 12 warns (wrongly) of overlap in "-" + to_string(n).
        path = std::string(native) + "/" + ProgramName + "-" + stamp;
        if (n) path.append("-").append(std::to_string(n));
        path += ".png";
        struct stat st;
        if (::stat(path.c_str(), &st) != 0) break;
    }
    // Flushed at once, so the path shows even when standard output is buffered.
    if (SaveScreenshot(path.c_str())) std::printf("%s: screenshot %s\n", ProgramName, path.c_str()), std::fflush(stdout);
}

}  // namespace runner
