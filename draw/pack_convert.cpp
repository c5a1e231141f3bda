// Writing picture packs from the BMP files of a folder, a development step:
// each picture is read back pixel by pixel through a device context.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include "draw/display.h"
#include "draw/objects.h"
#include "draw/packs.h"
#include "platform/bitmap.h"
#include "platform/codec.h"
#include "platform/display.h"
#include "platform/paths.h"
#include "platform/whole_file.h"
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

// Adds the picture of the relative name to the pack: 1 when added, 0 when
// passed over (a picture that does not load), -1 when the pack could not be
// written.
int AppendPicture(std::FILE* pack, const char* relative) {
    const int object = LoadObject(relative, 1);
    if (object == 0) return 0;
    const DrawObject& o = ObjectTable[object];
    int added = 0;
    plat::DeviceContext* dc = nullptr;
    if (plat::GetDC(o.Surface, &dc) == plat::DD_OK) {
        added = WriteRecord(pack, dc, o, relative) ? 1 : -1;
        plat::ReleaseDC(o.Surface, dc);
    }
    ReleaseObject(object);
    return added;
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
    char pattern[PackPathSize];
    elSystem::CopyCut(pattern, sizeof pattern, elSystem::ProgramPath(0));
    if (folder[0]) {
        elSystem::AppendCut(pattern, sizeof pattern, folder);
        elSystem::AppendCut(pattern, sizeof pattern, "\\");
    }
    elSystem::AppendCut(pattern, sizeof pattern, "*.BMP");
    char file[kNameSize];
    plat::FileSearch* search = plat::FindFirstFile(pattern, file, sizeof file);
    if (!search) {
        if (truncate) plat::DeleteFile(packPath);
        return 1;
    }
    // The whole conversion takes the pack's name at once, or not at all: a
    // failure leaves the pack as it was.
    plat::WholeFile out;
    if (!plat::BeginNamedWholeFile(&out, packPath, !truncate)) {
        elSystem::ReportFile(packPath, "cannot write the pack: %s", std::strerror(errno));
        plat::FindClose(search);
        return 0;
    }
    int added = 0;
    do {
        char relative[kNameSize * 2];
        elSystem::PackFileName(relative, sizeof relative, folder, file);
        const int record = AppendPicture(out.file, relative);
        added = record < 0 ? -1 : added + record;
    } while (added >= 0 && plat::FindNextFile(search, file, sizeof file));
    plat::FindClose(search);
    if (added < 0) {
        const int reason = out.error ? out.error : EIO;
        plat::DiscardWholeFile(&out);
        elSystem::ReportFile(packPath, "cannot write the pack: %s", std::strerror(reason));
        return 0;
    }
    if (added == 0) {
        plat::DiscardWholeFile(&out);
        if (truncate) plat::DeleteFile(packPath);
        return 1;
    }
    if (!plat::CommitWholeFile(&out)) {
        elSystem::ReportFile(packPath, "cannot write the pack: %s", std::strerror(errno));
        return 0;
    }
    return 1;
}

}  // namespace elDraw
