// The bot that plays the generated stage on the headless game: it reads the
// records after every frame and chooses the keys of the next one. It calls
// the companions, walks room by room along its route over the attribute
// layer, launches companions at enemies that stand in a companion's line of
// flight, and at the dragon once the fight runs. Used by the replay recorder
// and by the soak.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <queue>
#include <random>
#include <string>
#include <utility>
#include <vector>
#include "game/archer.h"
#include "game/brawler.h"
#include "game/companions.h"
#include "game/dragon.h"
#include "game/player.h"
#include "game/prowler.h"
#include "game/sentry.h"
#include "game/stage.h"
#include "game/world.h"
#include "replay_setup.h"

namespace bot {

struct Room {
    int x, y;
};

inline constexpr int VkLeft = 0x25, VkUp = 0x26, VkRight = 0x27, VkDown = 0x28, VkV = 'V', VkC = 'C', VkEsc = 0x1B;

// Flight direction (eighths of a turn) and sweet spot (from the hero's centre)
// of a swing in each facing.
inline const int kFlight[8] = {2, 0, 6, 4, 1, 7, 3, 5};
inline const float kSweet[8][2] = {{-36, 0}, {0, 36}, {36, 0}, {0, -36}, {-36, 36}, {36, 36}, {-36, -36}, {36, -36}};
// Arrow keys walking in facing k's direction.
inline const int kWalkKeys[8][2] = {{VkDown, 0},     {VkRight, 0},   {VkUp, 0},     {VkLeft, 0},
                             {VkDown, VkRight}, {VkUp, VkRight}, {VkDown, VkLeft}, {VkUp, VkLeft}};

struct Vec {
    float x, y;
};
inline float Len(Vec v) { return std::sqrt(v.x * v.x + v.y * v.y); }
inline Vec Unit(int facing) {
    float a = kFlight[facing] * 45 * 3.141592f / 180;
    return {std::cos(a), std::sin(a)};
}

inline Vec HeroCentre() { return {Hero.X + 48, Hero.Y + 48}; }
inline Vec CompanionCentre(int i) { return {Companions[i].X + 28, Companions[i].Y + 28}; }

// The foot box of a hero whose centre is at window point p, as stage cells:
// whether every cell under it is open.
inline bool HeroFits(Vec p) {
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
inline void HeroCell(int* c, int* r) {
    *c = (static_cast<int>(Hero.X + Camera.x - 16) + 24) / 8;
    *r = (static_cast<int>(Hero.Y + Camera.y - 12) + 48) / 8;
}

struct Enemy {
    Vec centre;   // window
    bool dragon;
};

inline std::vector<Enemy> Targets() {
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

// Enemies dying now, by kind: brawlers, prowlers, archers, sentries.
constexpr int EnemyKinds = 4;
inline const char* const KindNames[EnemyKinds] = {"brawler", "prowler", "archer", "sentry"};
inline void DyingCounts(int (&n)[EnemyKinds]) {
    n[0] = n[1] = n[2] = n[3] = 0;
    for (const Brawler& e : Brawlers) n[0] += e.State == EnemyDying;
    for (const Prowler& e : Prowlers) n[1] += e.State == EnemyDying;
    for (const Archer& e : Archers) n[2] += e.State == EnemyDying;
    for (const Sentry& e : Sentries) n[3] += e.State == EnemyDying;
}

inline bool Launchable(int i) {
    int s = CompanionState[i];
    return (s == 1 || s == 2 || s == 3 || s == 8) && Companions[i].HurtStep == CompanionUnhurt;
}

// What a bot plays for. Recording: along the route to the dragon, ending
// the game once the dragon is down to 10 hit points; a death or a stuck room
// change fails the run. Soaking: the route is a tour, and a run ends after
// fighting the dragon a while, or, when a surrender room is given, with the
// party's death: there the hero stands still for the walkers to beat (the
// dragon's shots hit nothing).
struct Rules {
    std::vector<Room> route;
    bool soak = false;
    Room surrender{-1, -1};
    int fightFrames = 1500;    // soak: frames of the dragon fight
    int maxFrames = replay::MaxFrames;
};

class Bot {
public:
    Bot(runner::Session* session, unsigned nudgeSeed, Rules rules)
        : session_(session), random_(nudgeSeed), rules_(std::move(rules)) {}

    bool succeeded = false;
    std::string failure;
    // What the run saw, for the soak's report.
    int kills[EnemyKinds] = {};
    unsigned roomsVisited = 0;   // bit 3 * y + x
    bool died = false, reachedDragon = false;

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
        int dying[EnemyKinds];
        DyingCounts(dying);
        for (int k = 0; k < EnemyKinds; ++k) {
            if (dying[k] > lastDying_[k]) {
                kills[k] += dying[k] - lastDying_[k];
                kills_ += dying[k] - lastDying_[k];
            }
            lastDying_[k] = dying[k];
        }
        if (RoomX >= 0 && RoomX < 3 && RoomY >= 0 && RoomY < 3) roomsVisited |= 1u << (3 * RoomY + RoomX);
        if (DragonActive) reachedDragon = true;
        if (rules_.soak) return WatchSoak();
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
        if (frame_ > rules_.maxFrames - 100 && failure.empty()) failure = "out of time";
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

    void End() {
        if (ended_) return;
        session_->keys.push_back({frame_ + 1, VkEsc, true});
        ended_ = true;
    }

    void WatchSoak() {
        transitionFrames_ = RoomTransition ? transitionFrames_ + 1 : 0;
        if (Hero.HitPoints <= 0 && !died) {
            died = true;
            endAt_ = frame_ + 120;   // GAME_OVER shows for two seconds
        }
        if (RoomX != roomX_ || RoomY != roomY_) roomX_ = RoomX, roomY_ = RoomY, roomAt_ = frame_;
        if (!standStill_ && RoomX == rules_.surrender.x && RoomY == rules_.surrender.y && !RoomTransition)
            standStill_ = true, stillAt_ = frame_;
        if (DragonActive && dragonAt_ < 0) dragonAt_ = frame_;
        if (dragonAt_ >= 0 && frame_ - dragonAt_ > rules_.fightFrames && endAt_ < 0) endAt_ = frame_;
        if (standStill_ && frame_ - stillAt_ > 6000 && !died && failure.empty()) failure = "outlived the walkers";
        if (transitionFrames_ > 600 && failure.empty()) failure = "the room change never ended";
        if (frame_ - roomAt_ > 9000 && !DragonActive && !died && failure.empty()) failure = "stuck";
        if (!failure.empty() || (endAt_ >= 0 && frame_ >= endAt_)) End();
    }

    std::vector<int> Decide() {
        if (standStill_ || died) return {};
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
        if (leg >= Legs()) return FightPosition(keys);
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

    // The leg of the route the party is on: the last one whose room it was
    // in, so that a detour through a room off the route keeps heading on.
    int Leg() {
        for (int k = 0; k < Legs() + 1; ++k)
            if (rules_.route[k].x == RoomX && rules_.route[k].y == RoomY) leg_ = k;
        return leg_;
    }
    int Legs() const { return static_cast<int>(rules_.route.size()) - 1; }

    // A foot-box cell six cells inside the next room, in the middle of the
    // widest opening of the edge it shares with the room of `leg` (either
    // way across or along the rows: the box is 7 cells wide and 4 tall).
    void Door(int leg, int* outC, int* outR) const {
        Room a = rules_.route[leg], b = rules_.route[leg + 1];
        bool across = b.x != a.x;
        int dir = across ? (b.x > a.x ? 1 : -1) : (b.y > a.y ? 1 : -1);
        int edge = across ? std::max(a.x, b.x) * RoomColumns : std::max(a.y, b.y) * RoomRows;
        int into = dir > 0 ? edge + 6 : edge - 6 - (across ? 7 : 4);
        int back = into - 12 * dir;
        int bestStart = 0, bestLength = 0, start = -1;
        int span = across ? RoomRows : RoomColumns;
        for (int k = 0; k <= span; ++k) {
            int c = across ? into : a.x * RoomColumns + k;
            int r = across ? b.y * RoomRows + k : into;
            bool open = k < span && Field::Open(c, r) && Field::Open(across ? back : c, across ? r : back);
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
        *outC = across ? into : a.x * RoomColumns + mid;
        *outR = across ? b.y * RoomRows + mid : into;
    }

    runner::Session* session_;
    std::mt19937 random_;
    Rules rules_;
    int frame_ = 0, transitionFrames_ = 0, kills_ = 0, lastDying_[EnemyKinds] = {}, roomX_ = -1, roomY_ = -1,
        endAt_ = -1;
    int leg_ = 0, dragonAt_ = -1, roomAt_ = 0, stillAt_ = 0;
    bool standStill_ = false;
    bool ended_ = false;
    bool held_[256] = {};
    int lastCall_ = -100, swingWait_ = 0, nudge_ = 0, nudgeFacing_ = 0;
    Plan plan_;
    Field door_;
    int lastWay_ = -1, fieldLeg_ = -1, progressAt_ = 0, bestDistance_ = 1 << 30;
};

}  // namespace bot
