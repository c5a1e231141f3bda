// Whitespace-separated decimal numbers, read the way fscanf("%d") reads them,
// through a buffer of our own: a layer file is some 60,000 numbers, and a
// locked fgetc a character costs more than everything else done with them.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>

struct NumberFile {
    std::FILE* file;
    std::size_t next, end;   // the unread part of buffer
    unsigned char buffer[8192];
};

// Starts reading f (which stays the caller's to close).
void StartNumbers(NumberFile* in, std::FILE* f);
// Reads the next number; false at the end or at anything that is not a
// number, which stops the file (fscanf would fail there on every later call).
// Numbers beyond 32 bits are held at the nearest 32-bit value.
bool ReadNumber(NumberFile* in, std::int32_t* value);
