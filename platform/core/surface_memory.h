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

    // Gives up the block and takes one of `bytes`, which reads as all zero;
    // false, holding nothing, when there is no memory for it.
    bool Reset(std::size_t bytes);

    // A reused block still holds its last surface's pixels until first
    // asked for: they are cleared then, or never, when the first writer
    // covers the whole surface anyway (a picture loaded, a room captured,
    // a screen cleared). So there is no const access: every access may clear.
    std::uint8_t* data() {
        if (__builtin_expect(!touched_, 0)) Touch();
        return block_;
    }
    // For a writer about to set `rowBytes` bytes of every row, rows `pitch`
    // apart, through the whole block: what lies between the rows is cleared,
    // the rows are left to it.
    std::uint8_t* ForOverwrite(std::size_t rowBytes, std::size_t pitch);

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    std::uint8_t* begin() { return data(); }
    std::uint8_t* end() { return data() + size_; }

private:
    void Touch();
    std::size_t Release();

    std::uint8_t* block_ = nullptr;
    std::size_t size_ = 0;       // asked for
    std::size_t capacity_ = 0;   // the block's own size
    // Bytes from the block's start that its earlier surfaces wrote and may
    // not be zero; those within size_ are cleared on first touch.
    std::size_t dirty_ = 0;
    bool touched_ = true;
    bool covered_ = true;   // written whole at least once
};

// Bytes the released blocks hold, kept for later surfaces. Called by tests.
std::size_t KeptSurfaceBytes();

}  // namespace plat::detail
