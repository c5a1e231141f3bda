// Writing picture packs from the BMP files of a folder, a development step:
// each picture is read back pixel by pixel through a device context.
#include <cstdio>
#include <cstring>
#include "draw/display.h"
#include "draw/objects.h"
#include "draw/packs.h"
#include "platform/bitmap.h"
#include "platform/codec.h"
#include "platform/display.h"
#include "platform/paths.h"
#include "system/bounded_text.h"
#include "system/errors.h"
#include "system/program_path.h"

namespace elDraw {
namespace {

constexpr int kNameSize = 256;

bool WriteAll(std::FILE* f, const void* data, std::size_t size) { return std::fwrite(data, 1, size, f) == size; }

// One record: size, the bare name, then the pixel words.
bool WriteRecord(std::FILE* f, plat::DeviceContext* dc, const DrawObject& o, const char* relative) {
    const char* name = plat::Cp932LastComponent(relative);
    const std::uint8_t head[4] = {static_cast<std::uint8_t>(o.Width), static_cast<std::uint8_t>(o.Width >> 8),
                                  static_cast<std::uint8_t>(o.Height), static_cast<std::uint8_t>(o.Height >> 8)};
    if (!WriteAll(f, head, sizeof head) || !WriteAll(f, name, std::strlen(name) + 1)) return false;
    std::uint8_t row[2 * 256];
    for (int y = 0; y < o.Height; ++y) {
        for (int x0 = 0; x0 < o.Width; x0 += 256) {
            const int n = o.Width - x0 < 256 ? o.Width - x0 : 256;
            for (int i = 0; i < n; ++i) {
                const std::uint16_t w = PackWord(plat::GetPixel(dc, x0 + i, y));
                row[2 * i] = static_cast<std::uint8_t>(w);
                row[2 * i + 1] = static_cast<std::uint8_t>(w >> 8);
            }
            if (!WriteAll(f, row, 2 * static_cast<std::size_t>(n))) return false;
        }
    }
    return true;
}

// Appends the picture of the relative name to the pack; false only when the
// pack could not be written (a picture that does not load is passed over).
bool AppendPicture(const char* packPath, const char* relative) {
    const int object = LoadObject(relative, 1);
    if (object == 0) return true;
    const DrawObject& o = ObjectTable[object];
    bool written = true;
    plat::DeviceContext* dc = nullptr;
    if (plat::GetDC(o.Surface, &dc) == plat::DD_OK) {
        if (std::FILE* f = plat::OpenFile(packPath, "ab")) {
            written = WriteRecord(f, dc, o, relative);
            written = std::fclose(f) == 0 && written;
        } else {
            elSystem::ReportFile(packPath, "cannot open the pack for writing");
        }
        plat::ReleaseDC(o.Surface, dc);
    }
    if (!written) elSystem::ReportFile(packPath, "cannot write the pack (is the disk full?)");
    ReleaseObject(object);
    return written;
}

}  // namespace

int Convert(const char* packName, const char* folder, int truncate) {
    // Colours come back from surfaces of the display's format; only 8 bits a
    // channel gives them without loss.
    if (DisplayDepth() <= 16) return elSystem::ShowError("elDraw::Convert", "画面をフルカラーにして下さい");
    char packPath[PackPathSize];
    if (!elSystem::WritePath(packName, 0, packPath, sizeof packPath)) {
        elSystem::ReportFile(packName, "the pack's path is too long");
        return 0;
    }
    if (truncate) plat::DeleteFile(packPath);
    char pattern[PackPathSize];
    elSystem::CopyCut(pattern, sizeof pattern, elSystem::ProgramPath(0));
    if (folder[0]) {
        elSystem::AppendCut(pattern, sizeof pattern, folder);
        elSystem::AppendCut(pattern, sizeof pattern, "\\");
    }
    elSystem::AppendCut(pattern, sizeof pattern, "*.BMP");
    char file[kNameSize];
    plat::FileSearch* search = plat::FindFirstFile(pattern, file, sizeof file);
    if (!search) return 1;
    int result = 1;
    do {
        char relative[kNameSize * 2];
        elSystem::PackFileName(relative, sizeof relative, folder, file);
        if (!AppendPicture(packPath, relative)) result = 0;
    } while (result && plat::FindNextFile(search, file, sizeof file));
    plat::FindClose(search);
    return result;
}

}  // namespace elDraw
