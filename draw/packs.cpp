#include "draw/packs.h"
#include <cstdio>
#include <cstring>
#include "draw/display.h"
#include "draw/objects.h"
#include "platform/codec.h"
#include "platform/paths.h"
#include "system/bounded_text.h"
#include "system/errors.h"
#include "system/file_report.h"
#include "system/program_path.h"

namespace elDraw {

char PackFilePath[PackPathSize] = {};

namespace {

constexpr char kNoPack[] = "パックファイル名が指定されていません";
constexpr char kNotFound[] = "BMPファイルを読み込めません";
constexpr char kNoCopy[] = "サーフェース間で展開できません";
constexpr char kTooLong[] = "ファイル名またはリソース名が長すぎます";
constexpr int kCopyAttempts = 10;
// Widest row a surface can have (the display refuses wider ones).
constexpr int kMaxWidth = 16384;

// A record found by name: its size and where its pixels start.
struct PackRecord {
    int width, height;
    long pixels;
};

struct PackFile {
    std::FILE* file;
    long size;
};

std::uint8_t g_row[2 * kMaxWidth];

bool OpenPack(PackFile* pack) {
    pack->file = PackFilePath[0] ? plat::OpenFile(PackFilePath, "rb") : nullptr;
    if (!pack->file) return false;
    if (std::fseek(pack->file, 0, SEEK_END) != 0 || (pack->size = std::ftell(pack->file)) < 0 ||
        std::fseek(pack->file, 0, SEEK_SET) != 0) {
        std::fclose(pack->file);
        return false;
    }
    return true;
}

// Walks the records from the start to the one called wanted (upper case).
// A record cut short, a name without its terminator in 128 bytes or pixels
// past the end of the file end the walk, with *why saying so; a walk that
// meets the file's end between records leaves *why null.
bool FindRecord(const PackFile& pack, const char* wanted, PackRecord* out, const char** why) {
    *why = nullptr;
    for (;;) {
        std::uint8_t head[4];
        const std::size_t got = std::fread(head, 1, sizeof head, pack.file);
        if (got == 0) return false;
        if (got < sizeof head) {
            *why = "the pack ends inside a record";
            return false;
        }
        const int width = head[0] | head[1] << 8, height = head[2] | head[3] << 8;
        char name[MaxPackName + 1];
        int n = 0, c;
        while ((c = std::fgetc(pack.file)) != EOF && c != 0) {
            if (n == MaxPackName) {
                *why = "a picture name is longer than 127 bytes";
                return false;
            }
            name[n++] = static_cast<char>(c);
        }
        if (c == EOF) {
            *why = "the pack ends inside a picture name";
            return false;
        }
        name[n] = 0;
        const long at = std::ftell(pack.file);
        const long bytes = 2L * width * height;
        if (at < 0 || bytes > pack.size - at) {
            *why = "a picture's pixels pass the end of the pack";
            return false;
        }
        if (std::strcmp(name, wanted) == 0) {
            *out = PackRecord{width, height, at};
            return true;
        }
        if (std::fseek(pack.file, bytes, SEEK_CUR) != 0) {
            *why = "the pack cannot be read";
            return false;
        }
    }
}

// Opens the pack and finds the record, reporting under op when it cannot.
bool Locate(const char* op, const char* wanted, PackFile* pack, PackRecord* record) {
    if (!OpenPack(pack)) {
        if (PackFilePath[0]) elSystem::ReportFile(PackFilePath, "cannot open the pack");
        elSystem::ShowError(op, kNoPack);
        return false;
    }
    const char* why = nullptr;
    if (FindRecord(*pack, wanted, record, &why)) return true;
    std::fclose(pack->file);
    elSystem::ReportFile(PackFilePath, why ? why : "no picture of that name");
    elSystem::ShowError(op, kNotFound);
    return false;
}

template <typename Pixel>
void DecodeRow(const std::uint8_t* words, Pixel* out, int width) {
    for (int x = 0; x < width; ++x)
        out[x] = static_cast<Pixel>(UnpackWord(static_cast<std::uint16_t>(words[2 * x] | words[2 * x + 1] << 8)));
}

// The record's pixels into the surface in the display's format; false when
// the surface cannot be locked or the file reads short.
bool Decode(const PackFile& pack, const PackRecord& record, plat::Surface* surface) {
    if (record.width > kMaxWidth || std::fseek(pack.file, record.pixels, SEEK_SET) != 0) return false;
    plat::PixelFormat format{};
    if (plat::GetPixelFormat(surface, &format) != plat::DD_OK) return false;
    plat::LockedRect locked{};
    if (plat::Lock(surface, nullptr, plat::DDLOCK_WAIT, &locked) != plat::DD_OK) return false;
    const std::size_t rowBytes = 2 * static_cast<std::size_t>(record.width);
    bool ok = true;
    auto* row = static_cast<std::uint8_t*>(locked.bits);
    for (int y = 0; y < record.height && ok; ++y, row += locked.pitch) {
        ok = std::fread(g_row, 1, rowBytes, pack.file) == rowBytes;
        if (!ok) break;
        if (format.bitsPerPixel == 32)
            DecodeRow(g_row, reinterpret_cast<std::uint32_t*>(row), record.width);
        else
            DecodeRow(g_row, reinterpret_cast<std::uint16_t*>(row), record.width);
    }
    plat::Unlock(surface);
    return ok;
}

// Builds the picture in a temporary object and copies it into the object,
// which gets its key from the current setting. Closes the pack.
bool BuildPicture(const char* op, const PackFile& pack, const PackRecord& record, int object) {
    const int temp = CreateObject(record.width, record.height, 2);
    if (temp == 0) {
        std::fclose(pack.file);
        return false;
    }
    plat::Surface* from = ObjectTable[temp].Surface;
    plat::Rect all{0, 0, record.width, record.height};
    bool copied = false, decoded = true;
    for (int attempt = 0; attempt < kCopyAttempts && !copied; ++attempt) {
        // A restore leaves the temporary's pixels undefined: decode again.
        if (!(decoded = Decode(pack, record, from))) break;
        DrawObject& o = ObjectTable[object];
        plat::Rect to{0, 0, o.Width, o.Height};
        const plat::DdResult r = plat::Blt(o.Surface, &to, from, &all, plat::DDBLT_WAIT, 0);
        copied = r == plat::DD_OK;
        if (r == plat::DDERR_SURFACELOST) RestoreAll();
    }
    std::fclose(pack.file);
    ReleaseObject(temp);
    if (!decoded) return false;
    if (!copied) {
        elSystem::ShowError(op, kNoCopy);
        return false;
    }
    KeyNewObject(object);
    return true;
}

void FillRecord(DrawObject& o, const char* name, const PackRecord& record) {
    elSystem::CopyCut(o.Name, sizeof o.Name, name);
    o.FromPack = 1;
    o.ReloadMemory = 2;
    o.Width = static_cast<std::uint16_t>(record.width);
    o.Height = static_cast<std::uint16_t>(record.height);
}

// The requested name in upper case; false (after the box) when it cannot
// be kept in an object's name.
bool WantedName(const char* op, const char* name, char (&wanted)[MaxPackObjectName + 1]) {
    if (std::strlen(name) > MaxPackObjectName) {
        elSystem::ShowError(op, kTooLong);
        return false;
    }
    std::strcpy(wanted, name);
    plat::UpperCaseCp932(wanted);
    return true;
}

}  // namespace

std::uint16_t PackWord(std::uint32_t color) {
    const std::uint32_t r = color & 0xFF, g = (color >> 8) & 0xFF, b = (color >> 16) & 0xFF;
    if (r == 0 && g == 0 && b == 0) return 0;
    std::uint32_t r5 = r >> 3, g5 = g >> 3, b5 = b >> 3;
    // Darker than a 5-bit step, yet not the transparent black.
    if (r5 == 0 && g5 == 0 && b5 == 0) b5 = 1;
    return static_cast<std::uint16_t>(r5 << 10 | g5 << 5 | b5);
}

std::uint32_t UnpackWord(std::uint16_t word) {
    const std::uint32_t parts[3] = {static_cast<std::uint32_t>(word >> 10 & 31), static_cast<std::uint32_t>(word >> 5 & 31),
                                    static_cast<std::uint32_t>(word & 31)};
    std::uint32_t value = 0;
    for (int i = 0; i < 3; ++i) {
        const ChannelFormat& c = PixelFormatInfo.Channel[i];
        const std::uint32_t v = parts[i];
        value |= c.Max > 63 ? ((v << 3 | v >> 2) & c.Max) << c.Shift : v << c.Shift5;
    }
    return value;
}

void SetPackFile(const char* name) {
    // A pack the converter wrote to the user's folder (the program folder
    // could not be written) is read from there.
    if (!elSystem::ReadPath(name, 0, PackFilePath, sizeof PackFilePath)) PackFilePath[0] = 0;
}

int LoadPack(const char* name, int memoryClass) {
    constexpr char op[] = "elDraw::LoadPack";
    char wanted[MaxPackObjectName + 1];
    if (!WantedName(op, name, wanted)) return 0;
    PackFile pack{};
    PackRecord record{};
    if (!Locate(op, wanted, &pack, &record)) return 0;
    const int object = CreateObject(record.width, record.height, memoryClass);
    if (object == 0) {
        std::fclose(pack.file);
        return 0;
    }
    if (!BuildPicture(op, pack, record, object)) {
        // The caller never gets the number, so the slot goes back.
        ReleaseObject(object);
        return 0;
    }
    FillRecord(ObjectTable[object], wanted, record);
    return object;
}

int SwapPack(const char* name, int object, int memoryClass) {
    constexpr char op[] = "elDraw::SwapPack";
    if (!IsObjectNumber(object)) return elSystem::ShowError(op, "オブジェクトNoが範囲外です");
    // The name may be the record's own (the restore passes it): it is copied first.
    char wanted[MaxPackObjectName + 1];
    if (!WantedName(op, name, wanted)) return 0;
    PackFile pack{};
    PackRecord record{};
    if (!Locate(op, wanted, &pack, &record)) return 0;
    DrawObject& o = ObjectTable[object];
    if (o.Surface) plat::ReleaseSurface(o.Surface);
    o.Surface = nullptr;
    // Named before the temporary is made, so that it cannot take this slot.
    FillRecord(o, wanted, record);
    plat::SurfaceDesc desc{ObjectSurfaceCaps(memoryClass), record.width, record.height};
    if (plat::CreateSurface(DirectDrawObject, desc, &o.Surface) != plat::DD_OK) {
        o.Surface = nullptr;
        std::fclose(pack.file);
        return elSystem::ShowError(op, "スプライトを作成できません");
    }
    if (!BuildPicture(op, pack, record, object)) return 0;
    return object;
}

}  // namespace elDraw
