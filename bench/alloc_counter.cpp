// Counts every allocation of the process, for the benchmarks' allocation figures.
#include "alloc_counter.h"
#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> g_count{0};
}

long AllocationCount() { return g_count.load(); }

void* operator new(std::size_t n) {
    ++g_count;
    // malloc(0) may return null, which would look like running out of memory here, so a request
    // for zero bytes asks for one.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// Forwards to the single-object form, which does the counting, so an array adds one and not two.
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
