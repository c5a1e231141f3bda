// Whitespace-separated decimal numbers, read the way fscanf("%d") reads them
// but defined for every input (no undefined result out of range), through a
// buffer of our own: a stage layer file is some 60,000 numbers, and a locked
// fgetc a character costs more than everything else done with them. The
// value files and the game's stage files read through it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace elSystem {

struct NumberFile {
    std::FILE* file;
    std::size_t next, end;   // the unread part of buffer
    unsigned char buffer[8192];
    // For the reader's report: the line of the last number read or of what
    // stopped the file, what stopped it (empty at the end of the file), and
    // how many numbers were read and held at the 32-bit bounds.
    int line;
    char stop[24];
    int count, held;
};

// Starts reading f (which stays the caller's to close). A UTF-8 byte-order
// mark at the start, which common editors save, is skipped.
void StartNumbers(NumberFile* in, std::FILE* f);
// What ReadNumber does where its quick path below gives up: refills, signs,
// long numbers, the end and what stops the file.
bool ReadNumberCarefully(NumberFile* in, std::int32_t* value);

// The C locale's white space and digits, tested inline: the library's
// isspace is a call per character.
inline bool NumberSpace(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
inline bool NumberDigit(int c) { return c >= '0' && c <= '9'; }

// Reads the next number; false at the end or at anything that is not a
// number, which stops the file (fscanf would fail there on every later call).
// Numbers beyond 32 bits are held at the nearest 32-bit value.
// Inline, as a layer is read a number at a time: a number of up to nine
// digits lying wholly in the buffer is read without a refill check per
// character; elsewhere the careful path goes on after the white space taken.
inline bool ReadNumber(NumberFile* in, std::int32_t* value) {
    const unsigned char* p = in->buffer + in->next;
    const unsigned char* const end = in->buffer + in->end;
    while (p != end && NumberSpace(*p)) {
        if (*p == '\n') ++in->line;
        ++p;
    }
    in->next = static_cast<std::size_t>(p - in->buffer);
    const unsigned char* const digits = p;
    std::int32_t v = 0;
    while (p != end && NumberDigit(*p) && p - digits < 9) v = v * 10 + (*p++ - '0');
    if (p == digits || p == end || NumberDigit(*p)) return ReadNumberCarefully(in, value);
    in->next = static_cast<std::size_t>(p - in->buffer);
    ++in->count;
    *value = v;
    return true;
}

// The next eight numbers, when they are single digits each after one space,
// as the rows of a layer of codes mostly are: one look at sixteen bytes, eight
// times fewer steps than ReadNumber. False, taking nothing, at anything else.
inline bool ReadDigitRun(NumberFile* in, std::int32_t (&out)[8]) {
    typedef unsigned char Bytes16 __attribute__((vector_size(16)));
    // The byte after the eighth digit must be there to show it is not a ninth.
    if (in->end - in->next < 17) return false;
    const unsigned char* p = in->buffer + in->next;
    Bytes16 x;
    std::memcpy(&x, p, sizeof x);
    const Bytes16 digits = x - '0';
    const Bytes16 odd = {0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF};
    const Bytes16 fits = reinterpret_cast<Bytes16>((x == ' ') & ~odd) | (reinterpret_cast<Bytes16>(digits <= 9) & odd);
    std::uint64_t half[2];
    std::memcpy(half, &fits, sizeof half);
    if ((half[0] & half[1]) != ~std::uint64_t{0} || NumberDigit(p[16])) return false;
    // Each 16-bit lane holds a space and then a digit; which half of the
    // lane the digit is depends on the machine's byte order.
    typedef std::uint16_t Words8 __attribute__((vector_size(16)));
    typedef std::int32_t Ints8 __attribute__((vector_size(32)));
    constexpr int kDigitShift = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? 8 : 0;
    const Ints8 values = __builtin_convertvector((reinterpret_cast<Words8>(digits) >> kDigitShift) & 0xFF, Ints8);
    std::memcpy(out, &values, sizeof out);
    in->next += 16;
    in->count += 8;
    return true;
}

}  // namespace elSystem
