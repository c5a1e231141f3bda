// The dragon on the running game: the entrance, the order of its phases, the
// wing pictures, wounds and blinking, the fence around the party, the aim of
// the fireballs and the latch that starts the fight.
#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <string>
#include <vector>
#include "draw/display.h"
#include "game/companions.h"
#include "game/dragon.h"
#include "game/game.h"
#include "game/player.h"
#include "game/shots.h"
#include "game/stage.h"
#include "game/world.h"
#include "game_runner.h"
#include "platform/display.h"
#include "platform/headless/headless.h"
#include "support/bmp_file.h"
#include "support/back_buffer.h"
#include "support/headless_fixture.h"
#include "system/pacing.h"

namespace {

constexpr int VkLeft = 0x25, VkUp = 0x26, VkRight = 0x27, VkDown = 0x28;
constexpr float Step60 = 0.016666668f;

// The frames a timer adding the frame time each frame takes to reach `seconds`
// (orEqual) or to pass it.
int FramesUntil(float seconds, bool orEqual) {
    float t = 0;
    int n = 0;
    while (orEqual ? t < seconds : !(t > seconds)) t += Step60, ++n;
    return n;
}

// What the back buffer shows, as one bit per colour channel (4 red, 2 green, 1 blue).
enum Seen { Black = 0, Blue = 1, Green = 2, Cyan = 3, Red = 4, Magenta = 5, Yellow = 6, White = 7 };
constexpr std::uint32_t kColour[8] = {0x000000, 0x0000FF, 0x00FF00, 0x00FFFF,
                                      0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
// The colour of each wing picture, then the head's and the roar's.
constexpr Seen kWingColour[5] = {Red, Green, Blue, Yellow, Magenta};
constexpr Seen kHeadColour = Cyan;
constexpr Seen kRoarColour = White;

std::uint32_t TopBit(std::uint32_t mask) {
    std::uint32_t bit = 0x80000000u;
    while (bit && !(mask & bit)) bit >>= 1;
    return bit;
}

// Black outside the window.
Seen SeenAt(int x, int y) {
    if (x < 0 || y < 0 || x >= 800 || y >= 600) return Black;
    plat::PixelFormat f{};
    std::uint32_t v = BackBufferValue(x, y, &f);
    return static_cast<Seen>((v & TopBit(f.redMask) ? 4 : 0) | (v & TopBit(f.greenMask) ? 2 : 0) |
                             (v & TopBit(f.blueMask) ? 1 : 0));
}

// A point of the body that neither the head, the shadow nor a text covers.
Seen BodySeen() {
    return SeenAt(static_cast<int>(Boss.BodyX) + 580, static_cast<int>(Boss.BodyY) + 230);
}

// The sequence without its repeats.
template <class T>
std::vector<T> Collapsed(const std::vector<T>& v) {
    std::vector<T> out;
    for (const T& x : v)
        if (out.empty() || out.back() != x) out.push_back(x);
    return out;
}

// How many frames in a row each picture showed, in order.
template <class T>
std::vector<int> RunLengths(const std::vector<T>& v) {
    std::vector<int> out;
    for (std::size_t k = 0; k < v.size(); ++k)
        if (k == 0 || v[k] != v[k - 1]) out.push_back(1);
        else ++out.back();
    return out;
}

// The entrance's steps: the descent of 240 px at 40 px/s, 2 s, 1 s, the head
// up 50 px at 20 px/s and down 60 px at 80 px/s, the 3 s roar, 10 px at 30 px/s.
constexpr float EntranceSeconds = 6 + 2 + 1 + 2.5f + 0.75f + 3 + 10.0f / 30;

class DragonTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        std::string dir = MakeTempDir();
        std::string program = dir + "/rapitum";
        for (char& c : program)
            if (c == '/') c = '\\';
        plat::headless::SetModuleFileName(program.c_str());
        for (int n = 0; n < 5; ++n)
            Picture(dir + "/BMP/boss01/dragon_haba0" + std::to_string(n) + ".bmp", 600, 250, kWingColour[n]);
        Picture(dir + "/BMP/boss01/dragon_head.bmp", 540, 500, kHeadColour);
        Picture(dir + "/BMP/boss01/sakebi.bmp", 160, 80, kRoarColour);
        // The boss room is the middle one, so that every side of it has a neighbour.
        for (std::int32_t& d : stage.data) d = 1;
        stage.Spawn(RoomColumns + 44, RoomRows + 40) = 1;   // hero at window (328, 308)
        for (int i = 0; i < 3; ++i) stage.Spawn(RoomColumns + 20 + 20 * i, RoomRows + 60) = 2 + i;
    }

    static void Picture(const std::string& path, int w, int h, Seen colour) {
        // The top-left pixel black: keyed the same on black or on its own corner.
        ASSERT_TRUE(WriteBmp24(path, w, h, [colour](int x, int y) { return x == 0 && y == 0 ? 0u : kColour[colour]; }));
    }

    void Press(int frame, int vk) { keys.push_back({frame, vk, true}); }
    void Release(int frame, int vk) { keys.push_back({frame, vk, false}); }

    // The party regroups in the boss room after frame 0, so the fight starts
    // in frame 1; `watch` runs after every later frame.
    void Fight(int frames, const std::function<void(int frame)>& watch) {
        stage.Write();
        GameRun run;
        run.frames = frames;
        run.keys = keys;
        run.afterFrame = [&](int frame) {
            if (frame == 0) {
                for (int i = 0; i < CompanionCount; ++i) {
                    CompanionState[i] = CompanionRegrouping;
                    FormationSlot[i] = i;
                }
                return;
            }
            if (watch) watch(frame);
        };
        RunGame(run);
    }

    // Flying companion i upward with its contact point at window (x, y).
    static void FlyAt(int i, float x, float y) {
        Companion& c = Companions[i];
        CompanionState[i] = CompanionFlying;
        c.HurtStep = CompanionUnhurt;
        c.FlightDirection = 6;
        c.LaunchFacing = FacingUp;
        c.Facing = FacingUp;
        c.LeadOffsetX = 0;
        c.LeadOffsetY = i == 0 ? -52 : 0;
        c.FlightDistance = 0;
        c.Boosted = 0;
        c.X = x - 28 - c.LeadOffsetX;
        c.Y = y - 28 - c.LeadOffsetY;
    }
    // The same, 20 px below the centre of the body's hit box (dx = 0), or beside it.
    static void FlyAtBody(int i, float dx = 0) { FlyAt(i, Boss.BodyX + 300 + dx, Boss.BodyY + 145); }

    StageFiles stage;
    std::vector<runner::KeyEvent> keys;
};

TEST_F(DragonTest, EntranceHoldsTheHeroAndRoarsThenThePhasesRunInTheirOrder) {
    Press(5, VkRight);   // held all along: the hero walks only once the entrance is over
    std::vector<int> phases;
    float released = -1, heroX = 0;
    int roarFrames = 0, headFrames = 0;
    bool lockedAll = true, stillAll = true, hpKept = true;
    Fight(7500, [&](int frame) {
        if (frame == 1) heroX = Hero.X;
        float t = (frame - 1) * Step60;
        phases.push_back(Boss.Phase);
        hpKept = hpKept && Boss.HitPoints == 12;
        if (Boss.Phase == DragonEntrance) {
            lockedAll = lockedAll && Hero.InputLock == 1;
            stillAll = stillAll && Hero.X == heroX;
            // Over the head, 40 px into the roar picture.
            Seen s = SeenAt(static_cast<int>(Boss.HeadX) + 90, static_cast<int>(Boss.HeadY) + 190);
            if (Boss.Step == 4) roarFrames += s == kRoarColour;
            if (Boss.Step == 3 || Boss.Step == 5) headFrames += s == kHeadColour;
        } else if (released < 0) {
            released = t;
            EXPECT_EQ(Hero.InputLock, 0);
        }
    });
    EXPECT_TRUE(lockedAll);
    EXPECT_TRUE(stillAll);
    EXPECT_NEAR(released, EntranceSeconds, 0.1f);
    // The roar's step waits to pass 3 s, its timer's first step taken on the
    // frame that enters it and its last on the frame that leaves it.
    EXPECT_EQ(roarFrames, FramesUntil(3.0f, false) - 1);
    EXPECT_GT(headFrames, 30);
    EXPECT_GT(Hero.X, heroX + 100);
    EXPECT_TRUE(hpKept);
    std::vector<int> order = Collapsed(phases);
    ASSERT_GE(order.size(), 10u);
    order.resize(10);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 1, 2, 1, 2, 3, 1, 2}));
}

TEST_F(DragonTest, TheBodyShowsThePictureOfEachWingEntry) {
    std::vector<Seen> sideStep, fireball;
    Fight(2800, [&](int) {
        static_assert(DragonSideStep == 1);
        if (Boss.Phase == DragonSideStep && fireball.empty()) sideStep.push_back(BodySeen());
        if (Boss.Phase == DragonFireball && Boss.FireballRounds == 0) fireball.push_back(BodySeen());
    });
    // Flapping 0, 1, 2, 1, ... from picture 0, and picture 0 again once the wings rest.
    std::vector<Seen> flap = Collapsed(sideStep);
    ASSERT_GE(flap.size(), 6u);
    EXPECT_EQ(flap.front(), kWingColour[0]);
    EXPECT_EQ(flap.back(), kWingColour[0]);
    const int cycle[4] = {0, 1, 2, 1};
    for (std::size_t k = 0; k + 1 < flap.size(); ++k) EXPECT_EQ(flap[k], kWingColour[cycle[k % 4]]) << k;
    // Opening 3, 4 and held open, closing 4, 3 and back to 0.
    EXPECT_EQ(Collapsed(fireball),
              (std::vector<Seen>{kWingColour[0], kWingColour[3], kWingColour[4], kWingColour[3], kWingColour[0]}));
    // A wing entry shows for 0.25 s: the flapping pictures one entry each;
    // picture 3 one entry on the way open (a sequence's first entry keeps
    // the picture before it) and two on the way shut.
    std::vector<int> flapRuns = RunLengths(sideStep), fireRuns = RunLengths(fireball);
    const int entry = FramesUntil(0.25f, true);   // the wing timer moves on once it reaches 0.25 s
    for (std::size_t k = 1; k + 1 < flapRuns.size(); ++k) EXPECT_EQ(flapRuns[k], entry) << k;
    ASSERT_EQ(fireRuns.size(), 5u);
    EXPECT_EQ(fireRuns[1], entry);
    EXPECT_EQ(fireRuns[3], 2 * entry);
}

TEST_F(DragonTest, HitsWoundOnlyWhenUnguardedAndEveryHittingCompanionLands) {
    struct Case {
        const char* what;
        bool guarded;
        std::vector<int> flying;   // companions sent at the body
        float dx;                  // from the hit box's centre
        int hitPoints;
        std::vector<int> states;   // of the three companions after the frame
    };
    const Case cases[] = {
        {"guarded", true, {1}, 0, 12, {CompanionAbsent, CompanionLanded, CompanionAbsent}},
        {"unguarded", false, {1}, 0, 11, {CompanionAbsent, CompanionLanded, CompanionAbsent}},
        // Companion 0 flies through enemies but stops at the dragon.
        {"companion 0", false, {0}, 0, 11, {CompanionLanded, CompanionAbsent, CompanionAbsent}},
        // The wound ends the test: companion 1 is not asked and flies on.
        {"two unguarded", false, {0, 1}, 0, 11, {CompanionLanded, CompanionFlying, CompanionAbsent}},
        {"two guarded", true, {0, 1}, 0, 12, {CompanionLanded, CompanionLanded, CompanionAbsent}},
        {"beside the box", false, {1}, 80, 12, {CompanionAbsent, CompanionFlying, CompanionAbsent}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int sent = -1, checked = -1;
        Fight(1500, [&](int frame) {
            if (sent < 0 && Boss.Phase == DragonSideStep && Boss.Step == (c.guarded ? 3 : 0)) {
                for (int i = 0; i < CompanionCount; ++i) CompanionState[i] = CompanionAbsent;
                for (int i : c.flying) FlyAtBody(i, c.dx);
                sent = frame;
            } else if (sent >= 0 && checked < 0) {
                checked = frame;
                EXPECT_EQ(Boss.Guarded, c.guarded ? 1 : 0);
                EXPECT_EQ(Boss.HitPoints, c.hitPoints);
                for (int i = 0; i < CompanionCount; ++i) EXPECT_EQ(CompanionState[i], c.states[i]) << i;
            }
        });
        EXPECT_GE(checked, 0);
    }
}

TEST_F(DragonTest, AWoundBlinksTwoSecondsWithoutAnotherAndTheCountGoesBelowZero) {
    // Companion 1 is sent whenever it can wound; companion 2 one second after each wound.
    std::vector<float> wounds;
    int lastHp = 12, blinkFrames = 0, hiddenFrames = 0, hurtFrames = 0, phaseChangesBelowZero = 0;
    int lastPhase = -1, secondTries = 0, blinkWrong = 0;
    float sinceWound = -1;
    // The blinking as its rule runs it: the timer toggles the blink each time
    // it passes 0.1 s, for the 2 s after a wound.
    struct {
        float timer = 0, hurtTime = 0;
        int hurt = 0, blink = 0;
    } model;
    Fight(4200, [&](int frame) {
        float t = frame * Step60;
        if (Boss.HitPoints != lastHp) {
            EXPECT_EQ(Boss.HitPoints, lastHp - 1);
            wounds.push_back(t);
            lastHp = Boss.HitPoints;
            sinceWound = 0;
            model.hurt = 1;
            model.hurtTime = 2.0f;
        } else if (sinceWound >= 0) {
            sinceWound += Step60;
        }
        if (model.hurt) {
            model.timer += elSystem::FrameTime;
            model.hurtTime -= elSystem::FrameTime;
            if (model.timer > 0.1f) {
                model.timer = 0;
                model.blink = !model.blink;
            }
            if (model.hurtTime < 0) model.hurt = model.blink = 0;
        }
        if ((Boss.HurtFlag != model.hurt || Boss.Blink != model.blink) && blinkWrong++ < 5)
            ADD_FAILURE() << "frame " << frame << ": hurt " << Boss.HurtFlag << " blink " << Boss.Blink << ", not "
                          << model.hurt << " " << model.blink;
        if (Boss.HurtFlag == 1) {
            ++hurtFrames;
            if (Boss.Blink == 1) {
                ++blinkFrames;
                hiddenFrames += BodySeen() != kWingColour[DragonWingPicture()];
            }
        } else {
            EXPECT_EQ(Boss.Blink, 0);
        }
        if (Boss.HitPoints < 0 && Boss.Phase != lastPhase) ++phaseChangesBelowZero;
        lastPhase = Boss.Phase;
        if (Boss.Phase == DragonEntrance || Boss.Guarded == 1) return;
        if (Boss.HurtFlag == 0 && CompanionState[1] != CompanionFlying) FlyAtBody(1);
        if (sinceWound > 1.0f && sinceWound <= 1.0f + Step60) {
            FlyAtBody(2);
            ++secondTries;
        }
    });
    ASSERT_GE(wounds.size(), 15u);
    EXPECT_EQ(lastHp, 12 - static_cast<int>(wounds.size()));
    EXPECT_LT(lastHp, -2);
    for (std::size_t k = 1; k < wounds.size(); ++k) EXPECT_GE(wounds[k] - wounds[k - 1], 2.0f) << k;
    EXPECT_GE(secondTries, 10);
    EXPECT_EQ(blinkWrong, 0);
    // The body is not drawn while the blink is on.
    EXPECT_GT(blinkFrames, 0);
    EXPECT_LT(blinkFrames, hurtFrames);
    EXPECT_EQ(hiddenFrames, blinkFrames);
    EXPECT_GE(phaseChangesBelowZero, 2);
}

TEST_F(DragonTest, ACompanionFlyingUpwardLandsBelow101AndIsPutBackTo200) {
    float lowestFlying = 1000;
    int launched = -1, landed = -1;
    float landedY = 0;
    Fight(1200, [&](int frame) {
        if (launched < 0 && Boss.Phase == DragonSideStep) {
            FlyAt(2, 100, 228);   // far left of the body's hit box
            launched = frame;
            return;
        }
        if (launched < 0 || landed >= 0) return;
        if (CompanionState[2] == CompanionFlying) {
            lowestFlying = std::fmin(lowestFlying, Companions[2].Y);
        } else {
            landed = frame;
            landedY = Companions[2].Y;
            EXPECT_EQ(CompanionState[2], CompanionLanded);
        }
    });
    ASSERT_GE(landed, 0);
    EXPECT_GE(lowestFlying, 101.0f);
    EXPECT_EQ(landedY, 200.0f);
    // 99 px up at 200 px/s.
    EXPECT_NEAR((landed - launched) * Step60, 99.0f / 200, 2 * Step60);
}

TEST_F(DragonTest, TheHeroCannotWalkAbove200OrOutOfTheSidesOrLowerThan528) {
    // After the entrance: left, up, right, down, each long enough to reach the fence.
    const int start = 1000, vk[4] = {VkLeft, VkUp, VkRight, VkDown};
    for (int k = 0; k < 4; ++k) {
        Press(start + 500 * k, vk[k]);
        Release(start + 500 * k + 480, vk[k]);
    }
    float minX = 1000, maxX = -1000, minY = 1000, maxY = -1000;
    bool stayed = true;
    Fight(start + 2000, [&](int frame) {
        if (frame < start) return;
        minX = std::fmin(minX, Hero.X);
        maxX = std::fmax(maxX, Hero.X);
        minY = std::fmin(minY, Hero.Y);
        maxY = std::fmax(maxY, Hero.Y);
        stayed = stayed && RoomX == 1 && RoomY == 1 && RoomTransition == 0;
    });
    EXPECT_EQ(minX, -24.0f);
    EXPECT_EQ(maxX, 728.0f);
    EXPECT_EQ(minY, 200.0f);
    EXPECT_EQ(maxY, 528.0f);
    EXPECT_TRUE(stayed);
}

TEST_F(DragonTest, TheFireballFliesWhereTheHeroStoodWhenThePhaseBegan) {
    struct Case {
        float heroX;
        int aimColumn;   // the head leans toward the hero's side
    };
    for (const Case& c : {Case{40, 0}, Case{352, 1}, Case{660, 2}}) {
        SCOPED_TRACE(c.heroX);
        const float heroY = 420;
        bool aimed = false, crossed = false;
        int shot = -1;
        Fight(2200, [&](int) {
            if (Boss.Phase == DragonSideStep && Boss.Step == 5) {
                Hero.X = c.heroX;
                Hero.Y = heroY;
            }
            if (!aimed && Boss.Phase == DragonFireball && Boss.Step >= 1) {
                aimed = true;
                EXPECT_EQ(Boss.AimX, c.heroX);
                EXPECT_EQ(Boss.AimY, heroY);
                // Gone from there before the fireball leaves.
                Hero.X = c.heroX < 300 ? 600 : 40;
                Hero.Y = 250;
            }
            if (shot < 0)
                for (int i = 0; i < ShotSlots; ++i)
                    if (Shots[i].Active && Shots[i].Type == ShotFireball) shot = i;
            if (shot >= 0 && !crossed && Shots[shot].Y + 28 >= heroY + 43) {
                crossed = true;
                EXPECT_EQ(Boss.AimColumn, c.aimColumn);
                // Where its line meets the aim's row; the whole-degree angle
                // leaves up to 7 px over these 400 px.
                const Shot& s = Shots[shot];
                float x = s.X + 28 + s.Vx * (heroY + 43 - (s.Y + 28)) / s.Vy;
                EXPECT_NEAR(x, c.heroX + 43, 8.0f * 1.25f);
            }
        });
        EXPECT_TRUE(aimed);
        EXPECT_TRUE(crossed);
    }
}

TEST_F(DragonTest, TheFightStartsWhenThePartyRegroupsInTheBossRoomAndRunsOnOutsideIt) {
    // The party starts in room (0, 1), left of the boss room, and walks right into it.
    stage.data[0] = 0;
    stage.Spawn(RoomColumns + 44, RoomRows + 40) = 0;
    stage.Spawn(84, RoomRows + 40) = 1;   // hero at window (648, 308)
    for (int i = 0; i < 3; ++i) {
        stage.Spawn(RoomColumns + 20 + 20 * i, RoomRows + 60) = 0;
        stage.Spawn(60 + 8 * i, RoomRows + 30) = 2 + i;
    }
    stage.Write();
    keys = {{2, VkRight, true}, {90, VkRight, false}};
    int regrouped = -1, latched = -1, left = -1, stepOutside = -1;
    GameRun run;
    run.frames = 900;
    run.keys = keys;
    run.afterFrame = [&](int frame) {
        if (regrouped < 0 && RoomX == 1 && CompanionState[0] == CompanionRegrouping &&
            CompanionState[1] == CompanionRegrouping && CompanionState[2] == CompanionRegrouping)
            regrouped = frame;
        if (latched < 0 && DragonActive == 1) {
            latched = frame;
            EXPECT_EQ(Boss.HitPoints, 12);
            EXPECT_EQ(Hero.InputLock, 1);
        }
        // Put over the right edge once the dragon has come down (the fence keeps
        // a walking hero in).
        if (latched >= 0 && left < 0 && frame == latched + 400) {
            Hero.X = 740;
            left = frame;
        }
        if (left >= 0 && stepOutside < 0 && RoomX == 2) stepOutside = Boss.Step;
    };
    RunGame(run);
    ASSERT_GE(regrouped, 0);
    EXPECT_EQ(latched, regrouped);
    EXPECT_EQ(RoomX, 2);
    EXPECT_EQ(DragonActive, 1);
    // The entrance went on in the next room.
    ASSERT_GE(stepOutside, 0);
    EXPECT_EQ(Boss.Phase, DragonEntrance);
    EXPECT_GT(Boss.Step, stepOutside);
}

}  // namespace
