// CP932 (Shift-JIS) and UTF-8, converted at the platform boundary.
#pragma once
#include <cstddef>

namespace plat {

// Converts a terminated string; bytes that do not map become U+FFFD (or '?'
// going the other way). Always terminates out; returns the bytes written.
std::size_t Cp932ToUtf8(const char* in, char* out, std::size_t outSize);
std::size_t Utf8ToCp932(const char* in, char* out, std::size_t outSize);

// True for a byte that starts a two-byte CP932 character.
constexpr bool IsCp932LeadByte(unsigned char c) {
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

// Where the last component of a CP932 path starts: just after its last '\'
// or '/', read by characters, as the second byte of a two-byte character
// (表 is 0x95 0x5C) may be the backslash byte. The path itself when it has no
// separator; null for null.
const char* Cp932LastComponent(const char* path);

// Upper-cases the ASCII letters of a terminated CP932 string in place; the
// second byte of a two-byte character stays as it is, letter or not.
void UpperCaseCp932(char* text);

}  // namespace plat
