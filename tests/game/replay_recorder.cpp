// Records the replay's key script: a bot plays the generated stage on the
// headless game, reading the records after every frame and choosing the keys
// of the next one: it calls the companions, walks room by room to the boss
// room along the attribute layer, launches companions at enemies that stand
// in a companion's line of flight, and at the dragon once the fight runs.
// A run that fails (the party dies, the bot gets stuck) is tried again with
// other random nudges. The script ends the game with Esc.
//
// usage: replay_recorder BUILD_DIR OUTPUT [ATTEMPTS]
#include <sys/wait.h>
#include <unistd.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <queue>
#include <random>
#include <string>
#include <vector>
#include "game/archer.h"
#include "game/brawler.h"
#include "game/companions.h"
#include "game/dragon.h"
#include "game/game.h"
#include "game/player.h"
#include "game/prowler.h"
#include "game/sentry.h"
#include "game/stage.h"
#include "game/world.h"
#include "replay_setup.h"

namespace {

constexpr int VkLeft = 0x25, VkUp = 0x26, VkRight = 0x27, VkDown = 0x28, VkV = 'V', VkC = 'C', VkEsc = 0x1B;

// The rooms from the start to the boss room.
struct Room {
    int x, y;
};
const Room kRoute[] = {{0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}};
constexpr int kLegs = sizeof kRoute / sizeof kRoute[0] - 1;

// Flight direction (eighths of a turn) and sweet spot (from the hero's centre)
// of a swing in each facing.
const int kFlight[8] = {2, 0, 6, 4, 1, 7, 3, 5};
const float kSweet[8][2] = {{-36, 0}, {0, 36}, {36, 0}, {0, -36}, {-36, 36}, {36, 36}, {-36, -36}, {36, -36}};
// Arrow keys walking in facing k's direction.
const int kWalkKeys[8][2] = {{VkDown, 0},     {VkRight, 0},   {VkUp, 0},     {VkLeft, 0},
                             {VkDown, VkRight}, {VkUp, VkRight}, {VkDown, VkLeft}, {VkUp, VkLeft}};

struct Vec {
    float x, y;
};
float Len(Vec v) { return std::sqrt(v.x * v.x + v.y * v.y); }
Vec Unit(int facing) {
    float a = kFlight[facing] * 45 * 3.141592f / 180;
    return {std::cos(a), std::sin(a)};
}

Vec HeroCentre() { return {Hero.X + 48, Hero.Y + 48}; }
Vec CompanionCentre(int i) { return {Companions[i].X + 28, Companions[i].Y + 28}; }

// The foot box of a hero whose centre is at window point p, as stage cells:
// whether every cell under it is open.
bool HeroFits(Vec p) {
    int fx = static_cast<int>(p.x - 48 + Camera.x - 16), fy = static_cast<int>(p.y - 48 + Camera.y - 12);
    for (int r = (fy + 48) / 8; r <= (fy + 72) / 8 + 1; ++r)
        for (int c = (fx + 24) / 8; c <= (fx + 72) / 8 + 1; ++c)
            if (AttributeAt(c, r) != 0) return false;
    return true;
}

// Walking distances over the stage to a goal, by foot-box cell (the cell of
// the box's top-left corner), 8 ways.
class Field {
public:
    void Build(int goalC, int goalR) {
        dist_.assign(StageColumns * StageRows, -1);
        std::queue<int> q;
        if (!Open(goalC, goalR)) return;
        dist_[Index(goalC, goalR)] = 0;
        q.push(Index(goalC, goalR));
        while (!q.empty()) {
            int i = q.front();
            q.pop();
            int c = i % StageColumns, r = i / StageColumns;
            for (int dr = -1; dr <= 1; ++dr)
                for (int dc = -1; dc <= 1; ++dc) {
                    if (!dc && !dr) continue;
                    int nc = c + dc, nr = r + dr;
                    if (!Open(nc, nr) || dist_[Index(nc, nr)] >= 0) continue;
                    if (dc && dr && (!Open(c + dc, r) || !Open(c, r + dr))) continue;
                    dist_[Index(nc, nr)] = dist_[i] + 1;
                    q.push(Index(nc, nr));
                }
        }
    }
    int At(int c, int r) const {
        if (dist_.empty() || c < 0 || r < 0 || c >= StageColumns || r >= StageRows) return -1;
        return dist_[Index(c, r)];
    }
    // A 6 x 3 foot box (with a cell of slack) on open cells.
    static bool Open(int c, int r) {
        for (int y = r; y <= r + 3; ++y)
            for (int x = c; x <= c + 6; ++x)
                if (AttributeAt(x, y) != 0) return false;
        return true;
    }

private:
    static int Index(int c, int r) { return r * StageColumns + c; }
    std::vector<int> dist_;
};

// The hero's foot-box cell.
void HeroCell(int* c, int* r) {
    *c = (static_cast<int>(Hero.X + Camera.x - 16) + 24) / 8;
    *r = (static_cast<int>(Hero.Y + Camera.y - 12) + 48) / 8;
}

struct Enemy {
    Vec centre;   // window
    bool dragon;
};

std::vector<Enemy> Targets() {
    std::vector<Enemy> out;
    auto add = [&](float x, float y, int state) {
        if (state == 1 || state == 2 || state == 3) out.push_back({{x - Camera.x + 24, y - Camera.y + 24}, false});
    };
    for (const Brawler& e : Brawlers) add(e.X, e.Y, e.State);
    for (const Prowler& e : Prowlers) add(e.X, e.Y, e.State);
    for (const Archer& e : Archers) add(e.X, e.Y, e.State);
    for (const Sentry& e : Sentries) add(e.X, e.Y, e.State);
    if (DragonActive && Boss.Phase != DragonEntrance && Boss.Guarded == 0 && Boss.HurtFlag == 0)
        out.push_back({{Boss.BodyX + 300, Boss.BodyY + 125}, true});
    for (auto it = out.begin(); it != out.end();)
        it = (it->centre.x < -20 || it->centre.x > 820 || it->centre.y < -20 || it->centre.y > 620) ? out.erase(it)
                                                                                                    : it + 1;
    return out;
}

int DyingCount() {
    int n = 0;
    for (const Brawler& e : Brawlers) n += e.State == EnemyDying;
    for (const Prowler& e : Prowlers) n += e.State == EnemyDying;
    for (const Archer& e : Archers) n += e.State == EnemyDying;
    for (const Sentry& e : Sentries) n += e.State == EnemyDying;
    return n;
}

bool Launchable(int i) {
    int s = CompanionState[i];
    return (s == 1 || s == 2 || s == 3 || s == 8) && Companions[i].HurtStep == CompanionUnhurt;
}

class Bot {
public:
    Bot(runner::Session* session, unsigned nudgeSeed) : session_(session), random_(nudgeSeed) {}

    bool succeeded = false;
    std::string failure;

    void AfterFrame(int frame) {
        frame_ = frame;
        Watch();
        if (ended_) return;
        std::vector<int> want = Decide();
        Emit(want);
    }

private:
    // Key changes for the next frame.
    void Emit(const std::vector<int>& want) {
        static const int all[] = {VkLeft, VkUp, VkRight, VkDown, VkV, VkC, VkEsc};
        for (int vk : all) {
            bool on = false;
            for (int w : want) on = on || w == vk;
            bool& held = held_[vk & 0xFF];
            if (on != held) {
                session_->keys.push_back({frame_ + 1, vk, on});
                held = on;
            }
        }
    }

    void Watch() {
        int dying = DyingCount();
        if (dying > lastDying_) kills_ += dying - lastDying_;
        lastDying_ = dying;
        if (RoomX != roomX_ || RoomY != roomY_) {
            roomX_ = RoomX;
            roomY_ = RoomY;
            std::fprintf(stderr, "frame %d: room (%d, %d), hp %d, kills %d\n", frame_, RoomX, RoomY, Hero.HitPoints,
                         kills_);
        }
        if (std::getenv("REPLAY_DEBUG") && frame_ % 60 == 0) {
            int c = 0, r = 0;
            HeroCell(&c, &r);
            std::fprintf(stderr, "  %d: hero %.0f,%.0f cell %d,%d door %d comp %d %d %d plan %d/%d/%d hp %d kills %d\n", frame_,
                         Hero.X, Hero.Y, c, r, door_.At(c, r), CompanionState[0], CompanionState[1],
                         CompanionState[2], plan_.active, plan_.companion, plan_.facing, Hero.HitPoints, kills_);
            for (int i = 0; i < 3; ++i) std::fprintf(stderr, "      c%d %.0f,%.0f\n", i, Companions[i].X, Companions[i].Y);
            std::fprintf(stderr, "      dragon %d hp %d phase %d step %d body %.0f,%.0f guarded %d\n", DragonActive,
                         Boss.HitPoints, Boss.Phase, Boss.Step, Boss.BodyX, Boss.BodyY, Boss.Guarded);
        }
        if (Hero.HitPoints <= 0 && failure.empty()) failure = "the party died";
        transitionFrames_ = RoomTransition ? transitionFrames_ + 1 : 0;
        // Companions far off on a slant can overshoot the hero for ever.
        if (transitionFrames_ > 600 && failure.empty()) failure = "the room change never ended";
        if (frame_ > replay::MaxFrames - 100 && failure.empty()) failure = "out of time";
        if (DragonActive && Boss.HitPoints <= 10 && endAt_ < 0) {
            endAt_ = frame_ + 120;
            std::fprintf(stderr, "frame %d: dragon at %d, kills %d\n", frame_, Boss.HitPoints, kills_);
        }
        if (!failure.empty() || (endAt_ >= 0 && frame_ >= endAt_)) {
            if (!ended_) {
                succeeded = failure.empty();
                session_->keys.push_back({frame_ + 1, VkEsc, true});
                ended_ = true;
            }
        }
    }

    std::vector<int> Decide() {
        if (Hero.InputLock) {
            plan_.active = false;
            return {};
        }
        std::vector<int> keys;
        if (CallWanted()) keys.push_back(VkV);
        if (swingWait_ > 0) {
            --swingWait_;
            return keys;
        }
        if (nudge_ > 0) {
            --nudge_;
            for (int k : kWalkKeys[nudgeFacing_])
                if (k) keys.push_back(k);
            return keys;
        }
        if (Swing(&keys)) return keys;
        Travel(&keys);
        return keys;
    }

    // Tap V for a waiting or landed companion within call reach.
    bool CallWanted() {
        if (frame_ - lastCall_ < 12) return false;
        for (int i = 0; i < CompanionCount; ++i) {
            int s = CompanionState[i];
            if (s == CompanionWaiting &&
                Len({CompanionCentre(i).x - HeroCentre().x, CompanionCentre(i).y - HeroCentre().y}) < 170) {
                lastCall_ = frame_;
                return true;
            }
        }
        return false;
    }

    struct Plan {
        bool active = false;
        int companion = 0, facing = 0, turned = 0, since = 0;
    };

    // The best launch: companion, facing and where the hero must stand.
    bool ChooseLaunch(Plan* best, Vec* stand) {
        std::vector<Enemy> targets = Targets();
        float bestCost = 1e9f;
        Vec h = HeroCentre();
        for (int i = 0; i < CompanionCount; ++i) {
            if (!Launchable(i)) continue;
            Vec t = CompanionCentre(i);
            for (int k = 0; k < 8; ++k) {
                Vec u = Unit(k);
                Vec p = {t.x - kSweet[k][0] - u.x * 1.7f, t.y - kSweet[k][1] - u.y * 1.7f};
                if (DragonActive && p.y - 48 < 200) continue;
                float cost = Len({p.x - h.x, p.y - h.y});
                if (cost > (DragonActive ? 140 : 70) || cost >= bestCost) continue;
                for (const Enemy& e : targets) {
                    Vec d = {e.centre.x - t.x, e.centre.y - t.y};
                    float along = d.x * u.x + d.y * u.y, across = std::fabs(d.x * u.y - d.y * u.x);
                    float tolerance = e.dragon ? (i == 0 ? 40.0f : 60.0f) : (i == 0 ? 16.0f : 30.0f);
                    if (along < 30 || along > (e.dragon ? 290 : 220) || across > tolerance) continue;
                    if (!HeroFits(p)) continue;
                    bestCost = cost;
                    *best = Plan{true, i, k, 0, frame_};
                    *stand = p;
                }
            }
        }
        return best->active;
    }

    bool Swing(std::vector<int>* keys) {
        Vec stand{};
        Plan fresh;
        bool planned = ChooseLaunch(&fresh, &stand);
        if (plan_.active && plan_.turned > 0) {
            // Turning toward the flight: two frames of the arrow keys, then the swing.
            if (plan_.turned < 3) {
                ++plan_.turned;
                for (int k : kWalkKeys[plan_.facing])
                    if (k) keys->push_back(k);
                return true;
            }
            keys->push_back(VkC);
            plan_.active = false;
            swingWait_ = 40;
            return true;
        }
        if (!planned) {
            plan_.active = false;
            return false;
        }
        if (!plan_.active || plan_.companion != fresh.companion || plan_.facing != fresh.facing) plan_ = fresh;
        if (frame_ - plan_.since > 120) {
            plan_.active = false;
            return false;
        }
        Vec h = HeroCentre();
        Vec d = {stand.x - h.x, stand.y - h.y};
        if (Len(d) < 3) {
            plan_.turned = 1;
            for (int k : kWalkKeys[plan_.facing])
                if (k) keys->push_back(k);
            return true;
        }
        WalkToward(d, keys);
        return true;
    }

    // One of the eight ways (or none) that brings the hero nearest along d.
    static void WalkToward(Vec d, std::vector<int>* keys) {
        float best = Len(d);
        int way = -1;
        for (int k = 0; k < 8; ++k) {
            Vec u = Unit(k);
            float after = Len({d.x - u.x * 1.67f, d.y - u.y * 1.67f});
            if (after < best - 0.2f) {
                best = after;
                way = k;
            }
        }
        if (way < 0) return;
        for (int k : kWalkKeys[way])
            if (k) keys->push_back(k);
    }

    // Toward the next room's door along the field. Nobody is fetched: a room
    // change gathers the whole party wherever it stands.
    void Travel(std::vector<int>* keys) {
        int leg = Leg();
        if (leg >= kLegs) return FightPosition(keys);
        if (leg != fieldLeg_) {
            fieldLeg_ = leg;
            int c = 0, r = 0;
            Door(leg, &c, &r);
            door_.Build(c, r);
            progressAt_ = frame_;
            bestDistance_ = 1 << 30;
        }
        Follow(door_, keys);
    }

    void Follow(const Field& field, std::vector<int>* keys) {
        int c = 0, r = 0;
        HeroCell(&c, &r);
        int here = field.At(c, r);
        if (here >= 0 && here < bestDistance_) {
            bestDistance_ = here;
            progressAt_ = frame_;
        }
        if (frame_ - progressAt_ > 150) {
            // Stuck: a few random steps, then try again.
            nudgeFacing_ = static_cast<int>(random_() % 8);
            nudge_ = 20 + static_cast<int>(random_() % 40);
            progressAt_ = frame_;
            bestDistance_ = 1 << 30;
            return;
        }
        int bestWay = -1, bestValue = here >= 0 ? here : 1 << 30;
        const int dc[8] = {0, 1, 0, -1, 1, 1, -1, -1}, dr[8] = {1, 0, -1, 0, 1, -1, 1, -1};
        // Keeping a way that still leads down the field: a key changed every
        // frame would never count as held, and the hero would not move.
        if (lastWay_ >= 0) {
            int v = field.At(c + dc[lastWay_], r + dr[lastWay_]);
            if (v >= 0 && v < bestValue) {
                for (int k : kWalkKeys[lastWay_])
                    if (k) keys->push_back(k);
                return;
            }
        }
        for (int k = 0; k < 8; ++k) {
            int v = field.At(c + dc[k], r + dr[k]);
            if (v >= 0 && v < bestValue) {
                bestValue = v;
                bestWay = k;
            }
        }
        // Off the field (pushed, or a corner the probes do not reach): toward
        // the best cell a little farther off.
        for (int radius = 2; bestWay < 0 && here < 0 && radius <= 4; ++radius)
            for (int y = -radius; y <= radius; ++y)
                for (int x = -radius; x <= radius; ++x) {
                    int v = field.At(c + x, r + y);
                    if (v < 0 || v >= bestValue) continue;
                    bestValue = v;
                    bestWay = 0;
                    for (int k = 1; k < 8; ++k)
                        if (dc[k] == (x > 0) - (x < 0) && dr[k] == (y > 0) - (y < 0)) bestWay = k;
                    if (x == 0 && y == 0) bestWay = -1;
                }
        lastWay_ = bestWay;
        if (bestWay < 0) return;
        for (int k : kWalkKeys[bestWay])
            if (k) keys->push_back(k);
    }

    // In the boss room: stand under the middle of the body, so that the
    // companions stand under it too.
    void FightPosition(std::vector<int>* keys) {
        if (!DragonActive) return;
        Vec h = HeroCentre();
        Vec goal = {Boss.BodyX + 300, 420};
        Vec d = {goal.x - h.x, goal.y - h.y};
        if (Len(d) > 6) WalkToward(d, keys);
    }

    int Leg() const {
        for (int k = 0; k < kLegs; ++k)
            if (kRoute[k].x == RoomX && kRoute[k].y == RoomY) return k;
        return kLegs;
    }

    // A foot-box cell six cells inside the next room, in the middle of the
    // widest opening of the edge it shares with the room of `leg`.
    static void Door(int leg, int* outC, int* outR) {
        Room a = kRoute[leg], b = kRoute[leg + 1];
        bool across = b.x != a.x;
        int bestStart = 0, bestLength = 0, start = -1;
        int span = across ? RoomRows : RoomColumns;
        for (int k = 0; k <= span; ++k) {
            int c = across ? b.x * RoomColumns + 6 : a.x * RoomColumns + k;
            int r = across ? b.y * RoomRows + k : b.y * RoomRows + 6;
            bool open = k < span && Field::Open(c, r) && Field::Open(across ? c - 12 : c, across ? r : r - 12);
            if (open && start < 0) start = k;
            if (!open && start >= 0) {
                if (k - start > bestLength) {
                    bestLength = k - start;
                    bestStart = start;
                }
                start = -1;
            }
        }
        int mid = bestStart + bestLength / 2;
        *outC = across ? b.x * RoomColumns + 6 : a.x * RoomColumns + mid;
        *outR = across ? b.y * RoomRows + mid : b.y * RoomRows + 6;
    }

    runner::Session* session_;
    std::mt19937 random_;
    int frame_ = 0, transitionFrames_ = 0, kills_ = 0, lastDying_ = 0, roomX_ = -1, roomY_ = -1, endAt_ = -1;
    bool ended_ = false;
    bool held_[256] = {};
    int lastCall_ = -100, swingWait_ = 0, nudge_ = 0, nudgeFacing_ = 0;
    Plan plan_;
    Field door_;
    int lastWay_ = -1, fieldLeg_ = -1, progressAt_ = 0, bestDistance_ = 1 << 30;
};

bool WriteScript(const char* path, const std::vector<runner::KeyEvent>& keys, unsigned nudgeSeed) {
    std::FILE* out = std::fopen(path, "w");
    if (!out) return false;
    std::fprintf(out,
                 "# The replay of the generated stage, recorded by tests/game/replay_recorder.cpp\n"
                 "# (bot nudges %u, game seed %ld); re-record it when the stage or the rules change:\n"
                 "#   cmake --build build --target replay_keys\n",
                 nudgeSeed, replay::Seed);
    for (const runner::KeyEvent& k : keys) {
        const char* name = k.vk == VkLeft ? "Left" : k.vk == VkUp ? "Up" : k.vk == VkRight ? "Right"
                         : k.vk == VkDown ? "Down" : k.vk == VkV ? "V" : k.vk == VkC ? "C" : "Esc";
        std::fprintf(out, "%d %s %s\n", k.frame, name, k.down ? "down" : "up");
    }
    return std::fclose(out) == 0;
}

// One attempt in a child process, so that every attempt starts from a fresh program.
int Attempt(const char* buildDir, const char* output, unsigned nudgeSeed) {
    pid_t child = ::fork();
    if (child < 0) return 2;
    if (child == 0) {
        if (!replay::EnterBuildFolder(buildDir)) std::_Exit(2);
        runner::Session session;
        Bot bot(&session, nudgeSeed);
        session.afterFrame = [&](int frame) { bot.AfterFrame(frame); };
        int frames = replay::Play(&session);
        std::fprintf(stderr, "attempt %u: %d frames, %s\n", nudgeSeed, frames,
                     bot.succeeded ? "dragon wounded twice" : bot.failure.c_str());
        if (!bot.succeeded) std::_Exit(1);
        std::_Exit(WriteScript(output, session.keys, nudgeSeed) ? 0 : 2);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s BUILD_DIR OUTPUT [ATTEMPTS]\n", argv[0]);
        return 2;
    }
    int attempts = argc > 3 ? std::atoi(argv[3]) : 20;
    for (int n = 1; n <= attempts; ++n) {
        int rc = Attempt(argv[1], argv[2], static_cast<unsigned>(n));
        if (rc == 0) {
            std::printf("wrote %s\n", argv[2]);
            return 0;
        }
        if (rc == 2) return 2;
    }
    std::fprintf(stderr, "no attempt reached the dragon\n");
    return 1;
}
