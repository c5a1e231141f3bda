// The buffered number reader against the C library's fscanf("%d") on the
// same bytes: long random texts whose numbers, white space and stray
// characters fall across every place of the buffer's refills.
#include <gtest/gtest.h>
#include <cstdio>
#include <random>
#include <string>
#include "system/number_file.h"

namespace {

// Signed and unsigned numbers of one to nine digits, the 32-bit bounds and
// a long run of leading zeros, between runs of every kind of white space.
std::string RandomText(unsigned seed, std::size_t length) {
    std::mt19937 rng(seed);
    const char* const spaces[] = {" ", "  ", "\n", "\r\n", "\t", "\v\f"};
    const char* const specials[] = {"2147483647", "-2147483648", "0000000000012", "+7", "-0"};
    std::string s;
    while (s.size() < length) {
        if (rng() % 16 == 0) {
            s += specials[rng() % 5];
        } else {
            const unsigned sign = rng() % 8;
            if (sign == 0) s += '-';
            if (sign == 1) s += '+';
            const int digits = 1 + static_cast<int>(rng() % 9);
            for (int i = 0; i < digits; ++i) s += static_cast<char>('0' + rng() % 10);
        }
        s += spaces[rng() % 6];
    }
    return s;
}

}  // namespace

TEST(NumberFile, ReadsWhatFscanfReadsAndCountsLines) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        std::string text = RandomText(seed, 30000);
        // Half the texts stop at something that is not a number (the
        // characters on either side of the digits among them), half at their end.
        const char* const strays[] = {"x12 5", ":3", "/4", "\x82\x4f", ".5", "9: 1"};
        // Numbers follow, so the stray is met with a word's worth of bytes after it.
        if (seed % 2 == 0) text += strays[seed / 2 % 6] + std::string(" 11 22 33 44");
        std::FILE* ours = fmemopen(text.data(), text.size(), "r");
        std::FILE* theirs = fmemopen(text.data(), text.size(), "r");
        ASSERT_TRUE(ours && theirs);
        elSystem::NumberFile in;
        elSystem::StartNumbers(&in, ours);
        int count = 0;
        while (true) {
            std::int32_t got = 0;
            int expected = 0;
            const bool read = elSystem::ReadNumber(&in, &got);
            const bool scanned = std::fscanf(theirs, "%d", &expected) == 1;
            ASSERT_EQ(read, scanned) << "number " << count;
            if (!read) break;
            ASSERT_EQ(got, expected) << "number " << count;
            ++count;
            // The line of the number just read: one more than the line ends before it.
            const long after = std::ftell(theirs);
            std::size_t start = static_cast<std::size_t>(after);
            while (start > 0 && text[start - 1] != ' ' && text[start - 1] != '\n' && text[start - 1] != '\t' &&
                   text[start - 1] != '\r' && text[start - 1] != '\v' && text[start - 1] != '\f')
                --start;
            int line = 1;
            for (std::size_t i = 0; i < start; ++i) line += text[i] == '\n';
            ASSERT_EQ(in.line, line) << "number " << count;
        }
        EXPECT_EQ(in.count, count);
        EXPECT_GT(count, 4000);
        // What stopped the file is the stray text where fscanf stopped, or nothing at its end.
        char rest[24] = "";
        if (std::fscanf(theirs, "%23s", rest) != 1) rest[0] = 0;
        EXPECT_STREQ(in.stop, rest);
        std::fclose(ours);
        std::fclose(theirs);
    }
}
