// The keyed copy with AVX2's 32-byte vectors; this file alone is compiled
// for AVX2, and blit.cpp calls it only on a processor that has it.
#include "platform/core/blit_paths.h"
#include "platform/core/keyed_rows.h"

namespace plat::detail {

void KeyedRowsAvx2(std::uint8_t* dst, int dstPitch, const std::uint8_t* src, int srcPitch, int width,
                   int height, int bytesPerPixel, std::uint32_t key) {
    if (bytesPerPixel == 2)
        KeyedRowsForward<std::uint16_t, 32>(dst, dstPitch, src, srcPitch, width, height,
                                            static_cast<std::uint16_t>(key));
    else
        KeyedRowsForward<std::uint32_t, 32>(dst, dstPitch, src, srcPitch, width, height, key);
}

}  // namespace plat::detail
