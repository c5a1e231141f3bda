// The sprite object table: every picture lives in one numbered slot.
#pragma once
#include <cstdint>
#include "system/platform_names.h"

namespace elDraw {

struct DrawObject {
    plat::Surface* Surface;
    char Name[32];              // file name, "*" for a blank object; empty = free
    std::int32_t FromPack;      // 1: reloaded from the pack file
    std::int32_t ReloadMemory;  // memory class of a reload
    std::int32_t ColorKey;      // 0x00BBGGRR, or -1 for the top-left pixel
    std::uint16_t Width;
    std::uint16_t Height;
};

constexpr int ObjectCount = 512;
constexpr int FirstFreeObject = 4;
constexpr int MaxObjectName = 30;

// The internal screen-sized sprites.
constexpr int BufferSprite = 0;
constexpr int ScreenSprite = 1;
constexpr int FontSprite = 2;
constexpr int FontBufferSprite = 3;

extern DrawObject ObjectTable[ObjectCount];

// The key setting read by every load and creation.
extern std::int32_t KeyColor;
extern std::int32_t KeyTopLeft;

// Memory class 2 lets the driver place the surface; others ask for system memory.
int LoadObject(const char* name, int memoryClass);
int CreateObject(int width, int height, int memoryClass);
int SwapObject(const char* name, int object, int memoryClass);
void ReleaseObject(int object);
// After a loss: restores every surface and reloads every picture.
void RestoreAll();

void SetColorKey(int color);
void SetColorKeyTopLeft();
void SetObjectColorKey(int object, int color);
void SetObjectColorKeyTopLeft(int object);
void CopyColorKey(int destination, int source);

// Within the object table (drawing helpers check names before indexing).
inline bool IsObjectNumber(int object) { return object >= 0 && object < ObjectCount; }
// The surface capabilities of an object of that memory class.
std::uint32_t ObjectSurfaceCaps(int memoryClass);
// Empties a record: no surface, no name, pack flag 0, reload class 2, key 0, size 0.
void ClearObject(DrawObject& record);
// Gives the surface the key of colour (0x00BBGGRR, -1: its top-left pixel).
void KeySurface(plat::Surface* surface, int color);
// Keys a new or reloaded object by the current setting.
void KeyNewObject(int object);
// The same for an object just made blank (black all over).
void KeyBlankObject(int object);
// Keys a surface just made, black all over, by black.
void KeyNewSurfaceBlack(plat::Surface* surface);

}  // namespace elDraw
