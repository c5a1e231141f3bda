// Decimal numbers read through a buffer, as fscanf("%d") would read them.
#include "system/number_file.h"
#include <cstring>

namespace elSystem {

namespace {

// The next character without taking it, or EOF.
int Peek(NumberFile* in) {
    if (in->next == in->end) {
        in->next = 0;
        in->end = std::fread(in->buffer, 1, sizeof in->buffer, in->file);
        if (in->end == 0) return EOF;
    }
    return in->buffer[in->next];
}

}  // namespace

// One look at sixteen bytes.
bool ReadDigitRun(NumberFile* in, std::int32_t (&out)[8]) {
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

void StartNumbers(NumberFile* in, std::FILE* f) {
    in->file = f;
    in->next = in->end = 0;
    in->line = 1;
    in->stop[0] = 0;
    in->count = in->held = 0;
    if (Peek(in) == 0xEF && in->end - in->next >= 3 && in->buffer[1] == 0xBB && in->buffer[2] == 0xBF) in->next = 3;
}

bool ReadNumberCarefully(NumberFile* in, std::int32_t* value) {
    int c = Peek(in);
    while (NumberSpace(c)) {
        if (c == '\n') ++in->line;
        ++in->next;
        c = Peek(in);
    }
    bool negative = false;
    char sign = 0;
    if (c == '+' || c == '-') {
        negative = c == '-';
        sign = static_cast<char>(c);
        ++in->next;
        c = Peek(in);
    }
    if (!NumberDigit(c)) {
        // What stopped the file, for the report; the file is not read again.
        std::size_t n = 0;
        if (sign) in->stop[n++] = sign;
        while (c != EOF && !NumberSpace(c) && n < sizeof in->stop - 1) {
            in->stop[n++] = static_cast<char>(c);
            ++in->next;
            c = Peek(in);
        }
        in->stop[n] = 0;
        return false;
    }
    std::int64_t v = 0;
    while (NumberDigit(c)) {
        if (v <= 0x80000000LL) v = v * 10 + (c - '0');
        ++in->next;
        c = Peek(in);
    }
    if (negative) v = -v;
    if (v > 0x7FFFFFFFLL || v < -0x80000000LL) ++in->held;
    if (v > 0x7FFFFFFFLL) v = 0x7FFFFFFFLL;
    if (v < -0x80000000LL) v = -0x80000000LL;
    ++in->count;
    *value = static_cast<std::int32_t>(v);
    return true;
}

}  // namespace elSystem
