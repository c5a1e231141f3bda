// The program's resources: named files linked into the executable at build
// time (the CMake function rapitum_embed_resources writes the table), found
// by name and type without regard to ASCII case.
#pragma once
#include <cstddef>

namespace plat {

struct ResourceEntry {
    const char* name;   // e.g. "CHIME"
    const char* type;   // e.g. "WAVE", or "RCDATA" for raw data
    const unsigned char* data;
    std::size_t size;
};

// Called by the generated table during static initialisation; the table
// must live for the whole run. At most 16 tables.
void RegisterResources(const ResourceEntry* table, int count);
// The first entry of that name and type, or null. Called by elSound::LoadObject.
const ResourceEntry* FindResource(const char* name, const char* type);

}  // namespace plat
