// A layer read at once, eight single digits at a time where it can, against
// the same bytes read one number at a time: the same cells, the same values
// handed on in the same order, the same counts, line and stop.
#include <gtest/gtest.h>
#include <cstdio>
#include <random>
#include <string>
#include <tuple>
#include <vector>
#include "game/stage_files.h"

namespace {

StageLayer g_layer, g_reference;

struct Read {
    std::vector<std::tuple<int, int, std::int32_t>> cells;
    elSystem::NumberFile in;
};

// The text read through a file, as the game reads a layer, by `read`.
template <typename ReadFn>
void ReadText(std::string& text, Read* out, ReadFn read) {
    std::FILE* f = fmemopen(text.data(), text.size(), "r");
    ASSERT_NE(f, nullptr);
    elSystem::StartNumbers(&out->in, f);
    read();
    std::fclose(f);
}

void ReadAtOnce(std::string& text, Read* out) {
    ReadText(text, out, [&] {
        ReadLayer(&out->in, g_layer, [&](int c, int r, std::int32_t v) { out->cells.emplace_back(c, r, v); });
    });
}

void ReadOneByOne(std::string& text, Read* out) {
    ReadText(text, out, [&] {
        std::int32_t last = 0;
        bool delivering = true;
        for (int r = 0; r < StageRows; ++r)
            for (int c = 0; c < StageColumns; ++c) {
                if (delivering && elSystem::ReadNumber(&out->in, &last))
                    out->cells.emplace_back(c, r, last);
                else
                    delivering = false;
                g_reference[r][c] = last;
            }
    });
}

// Rows of single digits after single spaces, broken now and then by what a
// run must not take: a longer number, a sign, other white space, a stray.
std::string LayerText(unsigned seed, int breaks) {
    std::mt19937 rng(seed);
    const char* const breakers[] = {"12", "-3", "+4", "\n", "\t", "  ", "\r\n", "0000000007", "99999999999"};
    std::string s;
    for (int r = 0; r < StageRows; ++r) {
        for (int c = 0; c < StageColumns; ++c) {
            if (c) s += ' ';
            if (static_cast<int>(rng() % 1000) < breaks) s += breakers[rng() % 9];
            else s += static_cast<char>('0' + rng() % 10);
        }
        s += '\n';
    }
    return s;
}

}  // namespace

TEST(StageLayer, ReadsAsOneNumberAtATimeWould) {
    struct Case {
        const char* what;
        std::string text;
    } cases[] = {
        {"single digits only", LayerText(1, 0)},
        {"a few breaks", LayerText(2, 5)},
        {"many breaks", LayerText(3, 150)},
        {"a stray after eight digits", "1 2 3 4 5 6 7 8x 9"},
        {"a ninth digit", "1 2 3 4 5 6 7 89 1"},
        {"eight digits at the end", " 1 2 3 4 5 6 7 8"},
        {"no space before the first", "1 2 3 4 5 6 7 8 9 1 2 3 4 5 6 7 8"},
        {"a file that stops", std::string(LayerText(4, 0), 0, 30000) + "y 1 2 3 4 5 6 7 8 9"},
        {"short of a layer", std::string(LayerText(5, 0), 0, 8191 * 3)},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        Read atOnce, oneByOne;
        ReadAtOnce(c.text, &atOnce);
        ReadOneByOne(c.text, &oneByOne);
        EXPECT_EQ(atOnce.cells, oneByOne.cells);
        int differing = 0;
        for (int r = 0; r < StageRows; ++r)
            for (int col = 0; col < StageColumns; ++col) differing += g_layer[r][col] != g_reference[r][col];
        EXPECT_EQ(differing, 0);
        EXPECT_EQ(atOnce.in.count, oneByOne.in.count);
        EXPECT_EQ(atOnce.in.line, oneByOne.in.line);
        EXPECT_EQ(atOnce.in.held, oneByOne.in.held);
        EXPECT_STREQ(atOnce.in.stop, oneByOne.in.stop);
    }
}
