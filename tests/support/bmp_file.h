// Small BMP pictures that tests write for themselves.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

// Writes a 24-bit bottom-up BMP whose pixel (x, y) is colour(x, y) as 0xRRGGBB.
// Creates missing folders of the path. Returns false when it cannot write.
bool WriteBmp24(const std::string& path, int width, int height,
                const std::function<std::uint32_t(int x, int y)>& colour);
