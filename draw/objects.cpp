// Loading, creating, swapping and releasing the numbered objects.
#include "draw/objects.h"
#include <cstring>
#include "draw/display.h"
#include "draw/packs.h"
#include "platform/bitmap.h"
#include "system/bounded_text.h"
#include "system/errors.h"
#include "system/program_path.h"

namespace elDraw {

// Zero-initialised, so every Name starts empty and every slot starts free. An empty Name, not a
// null Surface, is what marks a slot as free.
DrawObject ObjectTable[ObjectCount] = {};

namespace {

constexpr char kTooLong[] = "ファイル名またはリソース名が長すぎます";
constexpr char kTooMany[] = "オブジェクト数が多過ぎます";
constexpr char kNoPicture[] = "BMPファイルを読み込めません";
constexpr char kBlankName[] = "*";

// Takes the lowest free slot from 4 up and claims it by writing the name, so name must not be
// empty. Since slots 0 to 3 are skipped, 0 can stand for a full table.
int ClaimSlot(const char* name) {
    for (int i = FirstFreeObject; i < ObjectCount; ++i) {
        DrawObject& o = ObjectTable[i];
        if (o.Name[0] != 0) continue;
        elSystem::CopyCut(o.Name, sizeof o.Name, name);
        o.FromPack = 0;
        o.ReloadMemory = 2;
        return i;
    }
    return 0;
}

// The picture called name (beside the program) into a new surface of its size.
bool LoadPicture(DrawObject& o, const char* name, int memoryClass) {
    char path[256 + MaxObjectName + 1];
    elSystem::CopyCut(path, sizeof path, elSystem::ProgramPath(0));
    elSystem::AppendCut(path, sizeof path, name);
    plat::Bitmap* bitmap = plat::LoadBitmapFile(path);
    // The program carries no bitmap resources, so the file is the only source.
    if (!bitmap) {
        elSystem::ReportFile(path, "%s", plat::BitmapError());
        return false;
    }
    int w = 0, h = 0;
    plat::GetBitmapSize(bitmap, &w, &h);
    o.Width = static_cast<std::uint16_t>(w);
    o.Height = static_cast<std::uint16_t>(h);
    plat::SurfaceDesc desc{ObjectSurfaceCaps(memoryClass), w, h};
    // Held locally until the picture is complete, so a failed load leaves o.Surface as it was.
    plat::Surface* surface = nullptr;
    if (plat::CreateSurface(DirectDrawObject, desc, &surface) != plat::DD_OK) {
        elSystem::ReportFile(path, "no surface of %d x %d for it", w, h);
        plat::DeleteBitmap(bitmap);
        return false;
    }
    plat::Restore(surface);
    plat::DeviceContext* dc = nullptr;
    if (plat::GetDC(surface, &dc) == plat::DD_OK) {
        plat::StretchBlt(dc, 0, 0, w, h, bitmap, 0, 0, w, h, plat::SRCCOPY);
        // DirectDraw keeps a surface locked while its context is out, so the context goes back
        // before the caller keys the surface.
        plat::ReleaseDC(surface, dc);
    }
    plat::DeleteBitmap(bitmap);
    o.Surface = surface;
    return true;
}

}  // namespace

std::uint32_t ObjectSurfaceCaps(int memoryClass) {
    return plat::DDSCAPS_OFFSCREENPLAIN | (memoryClass == 2 ? 0 : plat::DDSCAPS_SYSTEMMEMORY);
}

// Only overwrites the fields. A surface still held here must be released first, or its last
// pointer is lost.
void ClearObject(DrawObject& o) {
    o.Surface = nullptr;
    o.Name[0] = 0;
    o.FromPack = 0;
    o.ReloadMemory = 2;
    o.ColorKey = 0;
    o.Width = 0;
    o.Height = 0;
}

int LoadObject(const char* name, int memoryClass) {
    // Checked before a slot is claimed. A name of up to 30 bytes fits the 32-byte field uncut, so
    // RestoreAll can later open the same file by it.
    if (std::strlen(name) > MaxObjectName) return elSystem::ShowError("elDraw::LoadObject", kTooLong);
    int object = ClaimSlot(name);
    if (object == 0) return elSystem::ShowError("elDraw::LoadObject", kTooMany);
    // A failed load keeps the slot named, so it is not handed out again.
    if (!LoadPicture(ObjectTable[object], name, memoryClass))
        return elSystem::ShowError("elDraw::LoadObject", kNoPicture);
    // Keying comes after the pixels are in, because the key may be taken from the top-left pixel.
    KeyNewObject(object);
    return object;
}

int CreateObject(int width, int height, int memoryClass) {
    // The asterisk keeps the slot taken and tells RestoreAll that there is no file to reload;
    // Windows allows no such character in a file name.
    int object = ClaimSlot(kBlankName);
    if (object == 0) return elSystem::ShowError("elDraw::CreateObject", kTooMany);
    DrawObject& o = ObjectTable[object];
    o.Width = static_cast<std::uint16_t>(width);
    o.Height = static_cast<std::uint16_t>(height);
    plat::SurfaceDesc desc{ObjectSurfaceCaps(memoryClass), width, height};
    if (plat::CreateSurface(DirectDrawObject, desc, &o.Surface) != plat::DD_OK) {
        o.Surface = nullptr;
        return elSystem::ShowError("elDraw::CreateObject", "スプライトを作成できません");
    }
    KeyBlankObject(object);
    return object;
}

int SwapObject(const char* name, int object, int memoryClass) {
    if (std::strlen(name) > MaxObjectName) return elSystem::ShowError("elDraw::SwapObject", kTooLong);
    if (!IsObjectNumber(object)) return elSystem::ShowError("elDraw::SwapObject", "オブジェクトNoが範囲外です");
    DrawObject& o = ObjectTable[object];
    // The name may be the record's own (the restore passes it): copy it first.
    char copy[sizeof o.Name];
    elSystem::CopyCut(copy, sizeof copy, name);
    // The old picture goes before the new one is read. If the load then fails, the slot stays
    // named but has no surface, and RestoreAll passes over it.
    if (o.Surface) {
        plat::ReleaseSurface(o.Surface);
        o.Surface = nullptr;
    }
    elSystem::CopyCut(o.Name, sizeof o.Name, copy);
    o.FromPack = 0;
    o.ReloadMemory = 2;
    if (!LoadPicture(o, copy, memoryClass)) return elSystem::ShowError("elDraw::SwapObject", kNoPicture);
    KeyNewObject(object);
    // Success is 1 here, not the object number that SwapPack returns.
    return 1;
}

// Clearing the name is what frees the slot for ClaimSlot. FromPack and ReloadMemory can stay,
// since ClaimSlot sets them again.
void ReleaseObject(int object) {
    if (!IsObjectNumber(object)) return;
    DrawObject& o = ObjectTable[object];
    if (o.Surface) plat::ReleaseSurface(o.Surface);
    o.Surface = nullptr;
    o.Name[0] = 0;
    o.ColorKey = 0;
    o.Width = 0;
    o.Height = 0;
}

// BuildPicture calls this when its copy finds a lost surface, so it can run nested inside a
// SwapPack started below. The temporary object there is a blank one: it gets only its memory back
// and is decoded again.
void RestoreAll() {
    if (PrimarySurface) plat::Restore(PrimarySurface);
    if (BackBuffer && plat::IsLost(BackBuffer) == plat::DDERR_SURFACELOST) plat::Restore(BackBuffer);
    // The internal sprites get their memory back but no content, and are handled whether or not
    // they have a name.
    for (int i = 0; i < FirstFreeObject; ++i) {
        plat::Surface* s = ObjectTable[i].Surface;
        if (s && plat::IsLost(s) == plat::DDERR_SURFACELOST) plat::Restore(s);
    }
    for (int i = FirstFreeObject; i < ObjectCount; ++i) {
        DrawObject& o = ObjectTable[i];
        if (o.Name[0] == 0 || !o.Surface) continue;
        if (plat::IsLost(o.Surface) == plat::DDERR_SURFACELOST) plat::Restore(o.Surface);
        // Blank objects get their memory back; their owners draw them again.
        if (std::strcmp(o.Name, kBlankName) == 0) continue;
        // The reload keys the object through KeyNewObject, which reads the current setting, so the
        // object's own key has to become that setting first.
        SetColorKey(o.ColorKey);
        // Each route sets FromPack to the value that chose it, so the next restore takes the same
        // one.
        if (o.FromPack == 1)
            SwapPack(o.Name, i, o.ReloadMemory);
        else
            SwapObject(o.Name, i, o.ReloadMemory);
    }
}

}  // namespace elDraw
