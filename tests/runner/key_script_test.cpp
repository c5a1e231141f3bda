// The key scripts both programs read: every key name, and the lines refused.
#include <gtest/gtest.h>
#include <cstdio>
#include <string>
#include <vector>
#include "runner/runner.h"

namespace {

// ParseKeyScript reads a FILE*, so the text goes through a temporary file that vanishes when
// closed. Without the rewind the parser would start at the end and see no lines.
bool Parse(const char* text, std::vector<runner::KeyEvent>* events, std::string* error) {
    std::FILE* f = tmpfile();
    std::fputs(text, f);
    std::rewind(f);
    bool ok = runner::ParseKeyScript(f, events, error);
    std::fclose(f);
    return ok;
}

TEST(KeyScript, NamesTheGameKeysAndTheDemoKeys) {
    struct Case {
        const char* name;
        // Windows virtual-key codes, in which letters and digits equal their ASCII characters.
        int vk;
    } cases[] = {{"Up", 0x26},     {"Left", 0x25},   {"V", 'V'},          {"C", 'C'},        {"Esc", 0x1B},
                 {"PageUp", 0x21}, {"PageDown", 0x22}, {"Space", 0x20},   {"Return", 0x0D},  {"Home", 0x24},
                 {"End", 0x23},    {"Insert", 0x2D}, {"Delete", 0x2E},    {"Plus", 0xBB},    {"Minus", 0xBD},
                 {"0", '0'},       {"9", '9'},       {"A", 'A'},          {"Z", 'Z'},        {"F1", 0x70},
                 {"F9", 0x78},     {"F10", 0x79},    {"F12", 0x7B}};
    for (const Case& c : cases) EXPECT_EQ(runner::KeyCode(c.name), c.vk) << c.name;
    // Code 0 means no such key. Case counts ("up", "a"), the function keys run from F1 to F12, and
    // text after a valid name ("F1x") spoils it.
    for (const char* bad : {"", "a", "F0", "F13", "F1x", "up", "Escape", "AB"})
        EXPECT_EQ(runner::KeyCode(bad), 0) << bad;
}

TEST(KeyScript, ReadsEventsAndNamesTheBadLine) {
    std::vector<runner::KeyEvent> events;
    std::string error;
    // Four lines, two events: the comment line and the blank one give none, and the text after #
    // on the last is dropped.
    ASSERT_TRUE(Parse("# comment\n3 PageDown down\n\n4 PageDown up # trailing\n", &events, &error)) << error;
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].frame, 3);
    EXPECT_EQ(events[0].vk, 0x22);
    EXPECT_TRUE(events[0].down);
    EXPECT_FALSE(events[1].down);

    struct Bad {
        const char* text;
        const char* error;
    } bad[] = {{"1 Up down\n2 Up\n", "line 2: expected FRAME KEY down|up"},
               {"x Up down\n", "line 1: not a frame: x"},
               {"1 Meta down\n", "line 1: unknown key: Meta"},
               {"1 Up pressed\n", "line 1: expected down or up: pressed"}};
    for (const Bad& b : bad) {
        // Cleared so that events read from one script cannot carry over into the next.
        events.clear();
        EXPECT_FALSE(Parse(b.text, &events, &error)) << b.text;
        EXPECT_EQ(error, b.error);
    }
}

TEST(Options, TakesAProgramsOwnOptionsAndRefusesOthers) {
    std::string scene;
    // Each extra option pairs a name with the string that receives its value.
    const runner::ExtraOption extra[] = {{"--scene", &scene}};
    const char* argv[] = {"eldemo", "--headless", "--scene", "sound", "--frames", "10"};
    runner::Options options;
    std::string error;
    ASSERT_TRUE(runner::ParseOptions(6, const_cast<char**>(argv), &options, &error, extra, 1)) << error;
    EXPECT_EQ(scene, "sound");
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.frames, 10);

    runner::Options game;
    // The count of 4 cuts the list after "sound". Without the extra table --scene is unknown,
    // although the same words passed above.
    EXPECT_FALSE(runner::ParseOptions(4, const_cast<char**>(argv), &game, &error));
    EXPECT_EQ(error, "unknown option: --scene");
    // The option stands last, so no word is left to be its value.
    const char* last[] = {"eldemo", "--scene"};
    EXPECT_FALSE(runner::ParseOptions(2, const_cast<char**>(last), &game, &error, extra, 1));
    EXPECT_EQ(error, "--scene needs a value");
}

TEST(Options, PictureFramesAreAscendingNumbers) {
    runner::Options options;
    std::string error;
    const char* good[] = {"rapitum", "--picture-frames", "0,168,2443", "--picture-hashes", "p.txt"};
    ASSERT_TRUE(runner::ParseOptions(5, const_cast<char**>(good), &options, &error)) << error;
    // Frame 0 is a valid first entry.
    EXPECT_EQ(options.pictureFrames, (std::vector<int>{0, 168, 2443}));
    EXPECT_EQ(options.pictureHashesFile, "p.txt");
    // "5,3" descends and "2,2" repeats, so the order is strict. "1,,2", "1," and "" each have an
    // empty item, and "-1" lies below 0.
    for (const char* list : {"5,3", "1,,2", "1,", "", "-1", "2,2"}) {
        const char* bad[] = {"rapitum", "--picture-frames", list};
        EXPECT_FALSE(runner::ParseOptions(3, const_cast<char**>(bad), &options, &error)) << list;
        // The message ends with the whole list as given, not just the item at fault.
        EXPECT_EQ(error, std::string("--picture-frames: not frame numbers in ascending order split by commas: ") + list);
    }
}

}  // namespace
