// The registered resource tables, searched in the order they registered.
#include <strings.h>
#include "platform/resources.h"

namespace plat {
namespace {

struct Table {
    const ResourceEntry* entries;
    int count;
};

constexpr int kMaxTables = 16;

// Filled during static initialisation, before main: a plain array needs no
// constructor to run first.
Table g_tables[kMaxTables];
int g_tableCount;

}  // namespace

void RegisterResources(const ResourceEntry* table, int count) {
    if (!table || count <= 0 || g_tableCount >= kMaxTables) return;
    g_tables[g_tableCount++] = Table{table, count};
}

const ResourceEntry* FindResource(const char* name, const char* type) {
    if (!name || !type) return nullptr;
    for (int t = 0; t < g_tableCount; ++t) {
        for (int i = 0; i < g_tables[t].count; ++i) {
            const ResourceEntry& e = g_tables[t].entries[i];
            if (strcasecmp(e.name, name) == 0 && strcasecmp(e.type, type) == 0) return &e;
        }
    }
    return nullptr;
}

}  // namespace plat
