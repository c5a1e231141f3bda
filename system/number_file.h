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
// Reads the next number; false at the end or at anything that is not a
// number, which stops the file (fscanf would fail there on every later call).
// Numbers beyond 32 bits are held at the nearest 32-bit value.
bool ReadNumber(NumberFile* in, std::int32_t* value);

}  // namespace elSystem
