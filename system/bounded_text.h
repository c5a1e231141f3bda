// Composing CP932 texts into fixed buffers: a text that does not fit is cut
// at a character boundary, never in the middle of a two-byte character.
#pragma once
#include <cstdarg>
#include <cstddef>

namespace elSystem {

// Length of the longest prefix of s, at most maxBytes long, that ends on a
// character boundary.
std::size_t Cp932Fit(const char* s, std::size_t maxBytes);
// dst = src, cut to fit size (terminator included). Returns the length.
std::size_t CopyCut(char* dst, std::size_t size, const char* src);
// dst += src, cut to fit size.
std::size_t AppendCut(char* dst, std::size_t size, const char* src);
// vsprintf rules into dst, cut to fit size.
std::size_t FormatCut(char* dst, std::size_t size, const char* format, std::va_list args);

}  // namespace elSystem
