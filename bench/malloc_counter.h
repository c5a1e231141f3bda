// Counts every heap allocation of the program, C and C++ alike (SDL2_ttf
// allocates through malloc).
#pragma once

long MallocCount();
