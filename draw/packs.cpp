#include "draw/packs.h"
#include <cstdio>
#include <cstring>
#include "draw/display.h"
#include "draw/objects.h"
#include "draw/pack_records.h"
#include "platform/codec.h"
#include "platform/display.h"
#include "platform/paths.h"
#include "system/bounded_text.h"
#include "system/errors.h"
#include "system/program_path.h"

namespace elDraw {

char PackFilePath[PackPathSize] = {};

namespace {

constexpr char kNoPack[] = "パックファイル名が指定されていません";
constexpr char kNotFound[] = "BMPファイルを読み込めません";
constexpr char kNoCopy[] = "サーフェース間で展開できません";
constexpr char kTooLong[] = "ファイル名またはリソース名が長すぎます";
constexpr int kCopyAttempts = 10;

struct PackFile {
    std::FILE* file;
    long size;
};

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

// Opens the pack and finds the record, reporting under op when it cannot.
bool Locate(const char* op, const char* wanted, PackFile* pack, PackRecord* record) {
    if (!OpenPack(pack)) {
        if (PackFilePath[0]) elSystem::ReportFile(PackFilePath, "cannot open the pack");
        elSystem::ShowError(op, kNoPack);
        return false;
    }
    const char* why = nullptr;
    if (FindPackRecord(pack->file, pack->size, wanted, record, &why)) return true;
    std::fclose(pack->file);
    elSystem::ReportFile(PackFilePath, "%s", why ? why : "no picture of that name");
    elSystem::ShowError(op, kNotFound);
    return false;
}

// The record's pixels into the surface in the display's format; false when
// the surface cannot be locked or the file reads short.
bool Decode(const PackFile& pack, const PackRecord& record, plat::Surface* surface) {
    plat::PixelFormat format{};
    if (plat::GetPixelFormat(surface, &format) != plat::DD_OK) return false;
    plat::LockedRect locked{};
    // Every pixel is decoded, so what the memory held needs no clearing.
    if (plat::Lock(surface, nullptr, plat::DDLOCK_WAIT | plat::DDLOCK_WRITEONLY, &locked) != plat::DD_OK)
        return false;
    const bool ok = ReadPackPixels(pack.file, record, locked.bits, locked.pitch, format.bitsPerPixel / 8);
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
