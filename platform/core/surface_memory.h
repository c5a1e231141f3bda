// The pixel memory of a surface. Released blocks are kept for the next
// surfaces: a program that reloads its pictures (a restore, a new display, a
// swapped object, the next start of the same program in one process) would
// otherwise give the pages back and fault every one of them in again, which
// costs more than drawing into them.
#pragma once
#include <cstddef>
#include <cstdint>

namespace plat::detail {

class SurfaceMemory {
public:
    SurfaceMemory() = default;
    SurfaceMemory(const SurfaceMemory&) = delete;
    SurfaceMemory& operator=(const SurfaceMemory&) = delete;
    ~SurfaceMemory() { Reset(0); }

    // Gives up the block and takes one of `bytes`, all zero; false, holding
    // nothing, when there is no memory for it.
    bool Reset(std::size_t bytes);

    std::uint8_t* data() { return block_; }
    const std::uint8_t* data() const { return block_; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    std::uint8_t* begin() { return block_; }
    std::uint8_t* end() { return block_ + size_; }

private:
    std::uint8_t* block_ = nullptr;
    std::size_t size_ = 0;       // asked for
    std::size_t capacity_ = 0;   // the block's own size
};

// Bytes the released blocks hold, kept for later surfaces. Called by tests.
std::size_t KeptSurfaceBytes();

}  // namespace plat::detail
