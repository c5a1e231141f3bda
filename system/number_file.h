// Whitespace-separated decimal numbers, read the way fscanf("%d") reads them
// but defined for every input (no undefined result out of range), through a
// buffer of our own: a stage layer file is some 60,000 numbers, and a locked
// fgetc a character costs more than everything else done with them. The
// value files and the game's stage files read through it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>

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
// as the rows of a layer of codes mostly are: eight times fewer steps than
// ReadNumber. False, taking nothing, at anything else.
bool ReadDigitRun(NumberFile* in, std::int32_t (&out)[8]);

}  // namespace elSystem
