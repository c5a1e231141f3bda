// Whitespace-separated decimal numbers, read the way fscanf("%d") reads them.
#pragma once
#include <cstdint>
#include <cstdio>

// Reads the next number; false at the end or at anything that is not a
// number, which stops the file (fscanf would fail there on every later call).
// Numbers beyond 32 bits are held at the nearest 32-bit value.
bool ReadNumber(std::FILE* f, std::int32_t* value);
