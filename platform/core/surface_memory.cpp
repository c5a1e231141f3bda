// Surface blocks: large ones straight from the kernel, which hands them out
// zeroed, small ones from the heap; released ones kept up to a limit, the
// oldest given back first, each with how much of it was used.
#include "platform/core/surface_memory.h"
#ifdef _WIN32
#include <windows.h>
#else
#include <sys/mman.h>
#include <unistd.h>
#endif
#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace plat::detail {
namespace {

// Below this a block is the heap's business, which keeps small ones anyway.
constexpr std::size_t kMappedFrom = 64u << 10;
// More than an 800 x 600 32-bit program's every surface; beyond it the
// blocks released longest ago go back to the system.
constexpr std::size_t kKeptLimit = 64u << 20;
constexpr int kKeptSlots = 64;

struct Block {
    std::uint8_t* p;
    std::size_t capacity;
    std::size_t dirty;   // bytes from the start that may not be zero
};

// In the order they were released.
struct Kept {
    Block blocks[kKeptSlots];
    int count = 0;
    std::size_t bytes = 0;

    Block Remove(int i) {
        const Block b = blocks[i];
        std::memmove(blocks + i, blocks + i + 1, sizeof(Block) * static_cast<std::size_t>(count - i - 1));
        --count;
        bytes -= b.capacity;
        return b;
    }
};
Kept g_kept;

std::size_t PageRounded(std::size_t bytes) {
#ifdef _WIN32
    static const std::size_t page = [] {
        SYSTEM_INFO info;
        GetSystemInfo(&info);
        return static_cast<std::size_t>(info.dwPageSize);
    }();
#else
    static const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
#endif
    return (bytes + page - 1) / page * page;
}

void FreeBlock(Block b) {
#ifdef _WIN32
    if (b.capacity >= kMappedFrom) VirtualFree(b.p, 0, MEM_RELEASE);
#else
    if (b.capacity >= kMappedFrom) ::munmap(b.p, b.capacity);
#endif
    else std::free(b.p);
}

void Keep(Block b) {
    if (b.capacity > kKeptLimit) return FreeBlock(b);
    while (g_kept.count == kKeptSlots || g_kept.bytes + b.capacity > kKeptLimit) FreeBlock(g_kept.Remove(0));
    g_kept.blocks[g_kept.count++] = b;
    g_kept.bytes += b.capacity;
}

// The smallest kept block that holds `capacity` without wasting a quarter of
// it; of those, the one most written, whose pages are already in: a block
// never touched would bring them in afresh while the written one lay idle.
bool TakeKept(std::size_t capacity, Block* out) {
    int best = -1;
    for (int i = 0; i < g_kept.count; ++i) {
        const Block& b = g_kept.blocks[i];
        if (b.capacity < capacity || b.capacity - capacity > capacity / 4) continue;
        if (best < 0 || b.capacity < g_kept.blocks[best].capacity ||
            (b.capacity == g_kept.blocks[best].capacity && b.dirty > g_kept.blocks[best].dirty))
            best = i;
    }
    if (best < 0) return false;
    *out = g_kept.Remove(best);
    return true;
}

bool Fresh(std::size_t capacity, Block* out) {
    void* p;
    if (capacity >= kMappedFrom) {
#ifdef _WIN32
        p = VirtualAlloc(nullptr, capacity, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
        if (!p) return false;
#else
        p = ::mmap(nullptr, capacity, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED) return false;
#endif
    } else {
        p = std::calloc(1, capacity);
        if (!p) return false;
    }
    *out = Block{static_cast<std::uint8_t*>(p), capacity, 0};
    return true;
}

}  // namespace

bool SurfaceMemory::Reset(std::size_t bytes) {
    if (block_) Keep(Block{block_, capacity_, Release()});
    block_ = nullptr;
    size_ = capacity_ = dirty_ = 0;
    touched_ = covered_ = true;
    if (bytes == 0) return true;
    const std::size_t capacity = bytes >= kMappedFrom ? PageRounded(bytes) : bytes;
    Block b;
    if (!TakeKept(capacity, &b) && !Fresh(capacity, &b)) return false;
    block_ = b.p;
    size_ = bytes;
    capacity_ = b.capacity;
    dirty_ = b.dirty;
    touched_ = covered_ = false;
    return true;
}

// A kept block's dirty bytes were all written, so clearing them later brings
// in no page: a surface that was written whole leaves its size dirty; one
// written in part is cleared now, as clearing it later would also bring in
// the pages it never wrote, and the program would seem to grow each time it
// reused the block.
std::size_t SurfaceMemory::Release() {
    if (covered_) return std::max(dirty_, size_);
    if (!touched_) return dirty_;
    std::memset(block_, 0, std::max(dirty_, size_));
    return 0;
}

void SurfaceMemory::Touch() {
    std::memset(block_, 0, std::min(dirty_, size_));
    touched_ = true;
}

std::uint8_t* SurfaceMemory::ForOverwrite(std::size_t rowBytes, std::size_t pitch) {
    if (touched_) {
        covered_ = true;
        return block_;
    }
    const std::size_t stale = std::min(dirty_, size_);
    for (std::size_t row = 0; pitch > rowBytes && row < stale; row += pitch) {
        const std::size_t from = row + rowBytes, to = std::min(row + pitch, stale);
        if (from < to) std::memset(block_ + from, 0, to - from);
    }
    touched_ = covered_ = true;
    return block_;
}

std::size_t KeptSurfaceBytes() { return g_kept.bytes; }

}  // namespace plat::detail
