// Sound packs: one file of WAV records (data size, upper-case name and its
// zero byte, format size, format block, samples; no header, no count),
// built from a folder of WAVs and read back into sound objects.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include "platform/audio.h"
#include "platform/codec.h"
#include "platform/paths.h"
#include "platform/whole_file.h"
#include "sound/pack_file.h"
#include "sound/sound_internal.h"
#include "system/bounded_text.h"
#include "system/errors.h"
#include "system/program_path.h"

namespace elSound {

char PackPath[PackPathSize] = {};

namespace {

constexpr char kOperation[] = "elSound::LoadPack";

void ProgramFile(char* out, std::size_t size, const char* name) {
    elSystem::CopyCut(out, size, elSystem::ProgramPath(0));
    elSystem::AppendCut(out, size, name);
}

bool Put32(std::FILE* f, std::uint32_t v) {
    const unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                                static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
    return std::fwrite(b, 1, 4, f) == 4;
}

bool BeginPack(plat::WholeFile* out, const char* path, bool keepRecords) {
    if (plat::BeginNamedWholeFile(out, path, keepRecords)) return true;
    elSystem::ReportFile(path, "cannot write the pack: %s", std::strerror(errno));
    return false;
}

// The pack with what was added takes its name; with nothing added it stays
// as it was (and a new one is not made).
void EndPack(plat::WholeFile* out, const char* path, int added) {
    if (added < 0) {
        const int reason = out->error ? out->error : EIO;
        plat::DiscardWholeFile(out);
        elSystem::ReportFile(path, "cannot write the pack: %s", std::strerror(reason));
    } else if (added == 0) {
        plat::DiscardWholeFile(out);
    } else if (!plat::CommitWholeFile(out)) {
        elSystem::ReportFile(path, "cannot write the pack: %s", std::strerror(errno));
    }
}

// One record of the WAV at the relative path: 1 when added, 0 when passed
// over (a WAV that cannot be read, a name too long), -1 when the pack could
// not be written.
int AddRecord(std::FILE* f, const char* relativePath) {
    char path[PackPathSize * 2];
    ProgramFile(path, sizeof path, relativePath);
    plat::WaveData wave{};
    // A WAV that cannot be read adds no record: a record of missing blocks
    // would break every lookup behind it.
    if (ReadWave(path, &wave) != 0) return 0;
    const char* name = plat::Cp932LastComponent(relativePath);
    std::size_t length = std::strlen(name);
    int added = 0;
    // Entry names are at most 127 bytes: longer ones are not stored.
    if (length > MaxEntryName) {
        elSystem::ReportFile(path, "a name of %zu bytes is too long for a pack entry (at most %d)", length,
                             MaxEntryName);
    } else {
        const bool ok = Put32(f, wave.dataSize) && std::fwrite(name, 1, length + 1, f) == length + 1 &&
                        Put32(f, wave.formatSize) &&
                        std::fwrite(wave.format, 1, wave.formatSize, f) == wave.formatSize &&
                        std::fwrite(wave.data, 1, wave.dataSize, f) == wave.dataSize;
        added = ok ? 1 : -1;
    }
    plat::FreeWave(&wave);
    return added;
}

}  // namespace

// The user's copy of a pack the program converted, else the program folder's.
void SetPack(const char* name) {
    if (!elSystem::ReadPath(name, 0, PackPath, sizeof PackPath)) ProgramFile(PackPath, sizeof PackPath, name);
}

int Convert(const char* pack, const char* folder, int deleteFirst) {
    char path[PackPathSize];
    if (!elSystem::WritePath(pack, 0, path, sizeof path)) return 1;
    char pattern[PackPathSize * 2];
    ProgramFile(pattern, sizeof pattern, folder);
    elSystem::AppendCut(pattern, sizeof pattern, folder[0] ? "\\*.WAV" : "*.WAV");
    char file[PackPathSize];
    plat::FileSearch* search = plat::FindFirstFile(pattern, file, sizeof file);
    // The whole conversion takes the pack's name at once, or not at all.
    plat::WholeFile out;
    int added = 0;
    if (search && BeginPack(&out, path, !deleteFirst)) {
        do {
            char relative[PackPathSize * 2];
            elSystem::PackFileName(relative, sizeof relative, folder, file);
            const int record = AddRecord(out.file, relative);
            added = record < 0 ? -1 : added + record;
        } while (added >= 0 && plat::FindNextFile(search, file, sizeof file));
        EndPack(&out, path, added);
    }
    if (search) plat::FindClose(search);
    if (deleteFirst && added == 0) plat::DeleteFile(path);
    return 1;
}

void AppendWave(const char* pack, const char* relativePath) {
    // Written where the user may write: an installed program's folder is the system's.
    char path[PackPathSize * 2];
    if (!elSystem::WritePath(pack, 0, path, sizeof path)) return;
    plat::WholeFile out;
    if (!BeginPack(&out, path, true)) return;
    EndPack(&out, path, AddRecord(out.file, relativePath));
}

int LoadPack(const char* name, int mixCount) {
    int object = StartLoad(mixCount, kOperation);
    if (object < 0) return -1;
    std::FILE* f = plat::OpenFile(PackPath, "rb");
    if (!f) {
        elSystem::ShowError(kOperation, kNoPack);
        return -1;
    }
    PackEntry entry{};
    std::uint8_t* format = nullptr;
    std::uint8_t* data = nullptr;
    bool read = FindEntry(f, name, &entry) && ReadEntry(f, entry, &format, &data);
    std::fclose(f);
    if (!read) {
        elSystem::ShowError(kOperation, kNoEntry);
        return -1;
    }
    ReportFormatProblem(PackPath, name, format, entry.formatSize);
    int filled = FillObject(SoundTable[object], format, entry.formatSize, data, entry.dataSize, mixCount, kOperation);
    std::free(format);
    std::free(data);
    if (!filled) return -1;
    SoundTable[object].FromPack = 1;
    // Reloads read the pack it came from, whatever pack is current by then.
    elSystem::CopyCut(SoundTable[object].Stream.PackPath, sizeof SoundTable[object].Stream.PackPath, PackPath);
    return NameObject(object, name, kOperation, kTooLongName);
}

}  // namespace elSound
