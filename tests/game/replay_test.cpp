// The whole game played end to end: the committed key script on the
// generated stage, from the start room to the dragon, checked on the trace
// at its milestones.
#include <gtest/gtest.h>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>
#include "game/trace.h"
#include "replay_setup.h"
#include "support/headless_fixture.h"

namespace {

// The macro must expand to a string literal, because the path is joined to it at compile time.
const char* const kScript = RAPITUM_SOURCE_TESTS "/game/replay_keys.txt";

// The few fields of one trace line the milestones need.
struct Line {
    // The -1 defaults remain when a key is not found, so a missing frame or room fails the checks
    // instead of passing as 0.
    int frame = -1, roomX = -1, roomY = -1, heroHp = 0;
    int companionStates[3] = {-1, -1, -1};
    int dragonActive = 0, dragonHp = 0;
    std::set<std::pair<std::string, int>> dying;   // kind and index of enemies in their dying state
};

// Reads the number right behind the first `key` at or after `from`; `out` keeps its value when the
// key is missing. `at` receives the position behind the key, so passing one variable as both
// `from` and `at` steps through repeated keys.
bool ReadInt(const std::string& s, const char* key, std::size_t from, int* out, std::size_t* at = nullptr) {
    std::size_t k = s.find(key, from);
    if (k == std::string::npos) return false;
    k += std::strlen(key);
    if (at) *at = k;
    return std::sscanf(s.c_str() + k, "%d", out) == 1;
}

// Searches the text rather than parsing JSON, so it depends on the order of the keys: each "hp" or
// "active" taken is the first one behind its section's name.
Line Parse(const std::string& s) {
    Line l;
    ReadInt(s, "\"frame\":", 0, &l.frame);
    std::sscanf(s.c_str() + s.find("\"room\":[") + 8, "%d,%d", &l.roomX, &l.roomY);
    std::size_t player = s.find("\"player\":");
    ReadInt(s, "\"hp\":", player, &l.heroHp);
    std::size_t at = s.find("\"companions\":");
    // `at` moves past each "state" found, so the three passes read three successive companions.
    for (int& state : l.companionStates) ReadInt(s, "\"state\":", at, &state, &at);
    for (const char* kind : {"brawlers", "prowlers", "archers", "sentries"}) {
        // The list is taken to end at the first ], which holds only while its entries contain no
        // arrays.
        std::size_t begin = s.find(std::string("\"") + kind + "\":["), end = s.find(']', begin);
        int index = 0, state = 0;
        // The search for an index can run on into the next kind's list; `k < end` drops such a
        // hit. Within an entry the index must come before the state.
        for (std::size_t k = begin; ReadInt(s, "\"index\":", k, &index, &k) && k < end;)
            if (ReadInt(s, "\"state\":", k, &state, &k) && state == 99) l.dying.insert({kind, index});
    }
    std::size_t dragon = s.find("\"dragon\":");
    ReadInt(s, "\"active\":", dragon, &l.dragonActive);
    ReadInt(s, "\"hp\":", dragon, &l.dragonHp);
    return l;
}

class ReplayTest : public HeadlessTest {};

TEST_F(ReplayTest, TheScriptCrossesTheStageKillsOnTheWayAndWoundsTheDragon) {
    std::string trace = MakeTempDir() + "/trace.jsonl";
    std::FILE* script = std::fopen(kScript, "r");
    ASSERT_NE(script, nullptr) << kScript;
    runner::Session session;
    std::string error;
    ASSERT_TRUE(runner::ParseKeyScript(script, &session.keys, &error)) << error;
    std::fclose(script);
    // This changes the current folder and resets the machine, so it has to come before the game
    // starts.
    ASSERT_TRUE(replay::EnterBuildFolder(RAPITUM_BUILD_DIR));
    session.options.traceFile = trace;
    session.writeState = WriteGameState;
    int frames = replay::Play(&session);
    // The script ends the game itself.
    ASSERT_GT(frames, 0);
    ASSERT_LT(frames, replay::MaxFrames);

    std::ifstream in(trace);
    std::string text;
    std::vector<std::pair<int, int>> rooms;
    std::set<std::pair<std::string, int>> dyingBefore;
    int kills = 0, killsBeforeBoss = 0, lines = 0, latchedAt = -1, bossRoomAt = -1, firstWoundAt = -1;
    bool gathered = false, latchOutsideBossRoom = false, hpRose = false;
    Line last;
    while (std::getline(in, text)) {
        Line l = Parse(text);
        ++lines;
        EXPECT_EQ(l.frame, lines - 1);
        // Only changes of room are stored, so stepping back into an earlier room adds an entry and
        // breaks the comparison with the route.
        if (rooms.empty() || rooms.back() != std::make_pair(l.roomX, l.roomY)) rooms.push_back({l.roomX, l.roomY});
        if (bossRoomAt < 0 && l.roomX == 2 && l.roomY == 2) bossRoomAt = l.frame;
        // In the start room the three join the hero: following or standing by.
        if (rooms.size() == 1) {
            bool all = true;
            for (int s : l.companionStates) all = all && (s == 1 || s == 2);
            gathered = gathered || all;
        }
        // An enemy counts once, on the first frame it is dying: 50 dying frames in a row are one
        // kill. A reused index counts again after a frame outside the set.
        for (const auto& d : l.dying)
            if (!dyingBefore.count(d)) ++kills;
        dyingBefore = l.dying;
        if (bossRoomAt < 0) killsBeforeBoss = kills;
        if (latchedAt < 0 && l.dragonActive) {
            latchedAt = l.frame;
            latchOutsideBossRoom = l.roomX != 2 || l.roomY != 2;
            EXPECT_EQ(l.dragonHp, 12);
        }
        if (latchedAt >= 0) {
            EXPECT_EQ(l.dragonActive, 1) << "frame " << l.frame;
            // On the latch frame `last` still holds the inactive dragon's hp, so the comparison
            // starts one frame later.
            if (last.dragonActive && l.dragonHp > last.dragonHp) hpRose = true;
            if (firstWoundAt < 0 && l.dragonHp < 12) firstWoundAt = l.frame;
        }
        EXPECT_GT(l.heroHp, 0) << "frame " << l.frame;
        last = l;
    }
    EXPECT_EQ(lines, frames);
    const std::vector<std::pair<int, int>> route = {{0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}};
    EXPECT_EQ(rooms, route);
    EXPECT_TRUE(gathered);
    EXPECT_GE(killsBeforeBoss, 2);
    ASSERT_GE(latchedAt, 0);
    EXPECT_FALSE(latchOutsideBossRoom);
    // The party regroups within a few seconds of entering.
    EXPECT_LT(latchedAt - bossRoomAt, 300);
    // No wound during the entrance, when the hero is held.
    EXPECT_GT(firstWoundAt - latchedAt, 900);
    EXPECT_FALSE(hpRose);
    // From 12 hp, at least two points must be gone by the last frame.
    EXPECT_LE(last.dragonHp, 10);
}

}  // namespace
