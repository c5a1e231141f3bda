// Surface blocks: large ones straight from the kernel, which hands them out
// zeroed, small ones from the heap; released ones kept up to a limit, the
// oldest given back first, every byte of a kept block zero.
#include "platform/core/surface_memory.h"
#include <sys/mman.h>
#include <unistd.h>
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
    static const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    return (bytes + page - 1) / page * page;
}

void FreeBlock(Block b) {
    if (b.capacity >= kMappedFrom) ::munmap(b.p, b.capacity);
    else std::free(b.p);
}

// Only the first `used` bytes of a block can have been written. They are
// cleared now rather than when the block is taken again: clearing it all
// then would also bring in the pages its last surface never touched, and the
// program would seem to grow each time it reused one.
void Keep(Block b, std::size_t used) {
    if (b.capacity > kKeptLimit) return FreeBlock(b);
    while (g_kept.count == kKeptSlots || g_kept.bytes + b.capacity > kKeptLimit) FreeBlock(g_kept.Remove(0));
    std::memset(b.p, 0, used);
    g_kept.blocks[g_kept.count++] = b;
    g_kept.bytes += b.capacity;
}

// The smallest kept block that holds `capacity` without wasting a quarter of it.
bool TakeKept(std::size_t capacity, Block* out) {
    int best = -1;
    for (int i = 0; i < g_kept.count; ++i) {
        const std::size_t c = g_kept.blocks[i].capacity;
        if (c >= capacity && c - capacity <= capacity / 4 && (best < 0 || c < g_kept.blocks[best].capacity)) best = i;
    }
    if (best < 0) return false;
    *out = g_kept.Remove(best);
    return true;
}

bool Fresh(std::size_t capacity, Block* out) {
    void* p;
    if (capacity >= kMappedFrom) {
        p = ::mmap(nullptr, capacity, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED) return false;
    } else {
        p = std::calloc(1, capacity);
        if (!p) return false;
    }
    *out = Block{static_cast<std::uint8_t*>(p), capacity};
    return true;
}

}  // namespace

bool SurfaceMemory::Reset(std::size_t bytes) {
    if (block_) Keep(Block{block_, capacity_}, size_);
    block_ = nullptr;
    size_ = capacity_ = 0;
    if (bytes == 0) return true;
    const std::size_t capacity = bytes >= kMappedFrom ? PageRounded(bytes) : bytes;
    Block b;
    if (!TakeKept(capacity, &b) && !Fresh(capacity, &b)) return false;
    block_ = b.p;
    size_ = bytes;
    capacity_ = b.capacity;
    return true;
}

std::size_t KeptSurfaceBytes() { return g_kept.bytes; }

}  // namespace plat::detail
