/*
 * Parses one decimal integer from a stdio stream character by character, pushing back the
 * character that ends it.
 */
#include "game/number_file.h"
#include <cctype>

bool ReadNumber(std::FILE* f, std::int32_t* value) {
    int c = std::fgetc(f);
    while (c != EOF && std::isspace(c)) c = std::fgetc(f);
    bool negative = false;
    if (c == '+' || c == '-') {
        negative = c == '-';
        c = std::fgetc(f);
    }
    if (c == EOF || !std::isdigit(c)) return false;
    std::int64_t v = 0;
    while (c != EOF && std::isdigit(c)) {
        // Above 2^31 further digits are consumed but not added, so v cannot overflow and the
        // clamps below settle it.
        if (v <= 0x80000000LL) v = v * 10 + (c - '0');
        c = std::fgetc(f);
    }
    if (c != EOF) std::ungetc(c, f);
    if (negative) v = -v;
    if (v > 0x7FFFFFFFLL) v = 0x7FFFFFFFLL;
    if (v < -0x80000000LL) v = -0x80000000LL;
    *value = static_cast<std::int32_t>(v);
    return true;
}
