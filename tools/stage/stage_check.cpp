// The rules the generated stage is checked against.
#include "stage/stage_check.h"
#include <algorithm>
#include <deque>
#include <sstream>

using namespace stage;

namespace {

// Tests a finished stage against the rules of play and returns each broken rule as a line of text;
// an empty list means none was found. CheckStage runs six checks in turn over the same read-only
// Stage and joins their lines. Checks that depend on the start room first ask CheckStageData
// whether the four data values are usable, and skip that part if they are not. Ground is tested
// through ProbesOpen, which samples an actor's outline in pixels, at a picture corner worked out
// from the spawn cell. CheckReach combines these in a breadth-first walk of the hero through the
// rooms.
std::string RoomName(int i, int j) {
    return "room (" + std::to_string(i) + ", " + std::to_string(j) + ")";
}

std::string CellName(int c, int r) {
    return "cell (" + std::to_string(c) + ", " + std::to_string(r) + ")";
}

// Rooms are numbered down the columns, column * 3 + row: cell (100, 80) lies in column 1, row 1
// and so in room 4, cell (100, 10) in room 3. StartRoom, BossRoom and the per-room arrays below
// all rely on this numbering.
int RoomOfCell(int c, int r) { return (c / RoomColumns) * 3 + r / RoomRows; }
bool Diagonal(const Stage& s) { return s.data[2] >= 0 && s.data[2] < Rooms; }
int StartRoom(const Stage& s) { return s.data[0] * 3 + s.data[1]; }
int BossRoom(const Stage& s) { return s.data[2] * 3 + s.data[2]; }

// Rounds towards minus infinity, where plain division rounds towards zero. Pixel -1 gives cell -1,
// which AttributeAt treats as a wall; plain division would give cell 0 and read the stage's first
// column or row instead.
int FloorDiv8(int v) { return v >= 0 ? v / 8 : -((-v + 7) / 8); }

bool OpenAt(const Stage& s, int px, int py) { return s.AttributeAt(FloorDiv8(px), FloorDiv8(py)) == Open; }

}  // namespace

const Probes& HeroProbes() {
    // Neighbouring probes on a side are 8 px apart, the width of a cell, so no blocked cell fits
    // between two of them. The same spacing holds for the other two actors; keep it when changing
    // a box.
    static const Probes p{48, 72, 24, 72, {28, 36, 44, 52, 60, 68}, {52, 60, 68}};
    return p;
}
const Probes& CompanionProbes() {
    static const Probes p{32, 56, 8, 56, {12, 20, 28, 36, 44, 52}, {36, 44, 52}};
    return p;
}
const Probes& EnemyProbes() {
    static const Probes p{24, 48, 0, 48, {4, 12, 20, 28, 36, 44}, {28, 36, 44}};
    return p;
}

// Takes the picture corner in stage pixels and needs every probe on open ground. For a hero from
// cell (46, 36) the corner is (328, 252), so the top probes lie at y 300, in row 37, and run from
// x 356 to 396, columns 44 to 49.
bool ProbesOpen(const Stage& s, int x, int y, const Probes& p) {
    for (int dx : p.across)
        if (!OpenAt(s, x + dx, y + p.top) || !OpenAt(s, x + dx, y + p.bottom)) return false;
    for (int dy : p.down)
        if (!OpenAt(s, x + p.left, y + dy) || !OpenAt(s, x + p.right, y + dy)) return false;
    return true;
}

// The hero's picture is placed 24 px up and left of its cell, and the
// playfield's (16, 12) offset carries into stage pixels; companions and
// enemies keep only the playfield offset.
Corner HeroCorner(int c, int r) { return {8 * c - 24 - 16, 8 * r - 24 - 12}; }
Corner CompanionCorner(int c, int r) { return {8 * c - 16, 8 * r - 12}; }
Corner EnemyCorner(int c, int r) { return {8 * c - 16, 8 * r - 12}; }

std::vector<std::string> CheckStageData(const Stage& s) {
    std::vector<std::string> out;
    if (s.data[0] < 0 || s.data[0] >= Rooms || s.data[1] < 0 || s.data[1] >= Rooms)
        out.push_back("start room outside the world");
    if (!Diagonal(s)) out.push_back("boss room value outside 0..2");
    if (s.data[2] != s.data[3]) out.push_back("third and fourth values of stagedata differ");
    // The rooms are compared only when the values above have passed, since a value out of range
    // could give the number of an unrelated room.
    if (out.empty() && StartRoom(s) == BossRoom(s)) out.push_back("the boss room is the start room");
    return out;
}

std::vector<std::string> CheckWorldEdge(const Stage& s) {
    std::vector<std::string> out;
    for (int c = 0; c < Columns; ++c)
        for (int r : {0, Rows - 1})
            if (s.AttributeAt(c, r) == Open) out.push_back("world edge open at " + CellName(c, r));
    for (int r = 0; r < Rows; ++r)
        for (int c : {0, Columns - 1})
            if (s.AttributeAt(c, r) == Open) out.push_back("world edge open at " + CellName(c, r));
    return out;
}

std::vector<std::string> CheckStarts(const Stage& s) {
    std::vector<std::string> out;
    // Indexed by the spawn code itself, 1 to 4, so slot 0 stays unused. Counting each code reveals
    // both a missing start and a duplicate one.
    int found[5] = {};
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Columns; ++c) {
            int v = s.spawns[Stage::Index(c, r)];
            if (v < SpawnHero || v > SpawnCompanion0 + 2) continue;
            ++found[v];
            std::string who = v == SpawnHero ? "hero" : "companion " + std::to_string(v - SpawnCompanion0);
            if (CheckStageData(s).empty() && RoomOfCell(c, r) != StartRoom(s))
                out.push_back(who + " starts outside the start room at " + CellName(c, r));
            Corner k = v == SpawnHero ? HeroCorner(c, r) : CompanionCorner(c, r);
            if (!ProbesOpen(s, k.x, k.y, v == SpawnHero ? HeroProbes() : CompanionProbes()))
                out.push_back(who + " starts on blocked ground at " + CellName(c, r));
        }
    for (int v = SpawnHero; v <= SpawnCompanion0 + 2; ++v)
        if (found[v] != 1) out.push_back("start code " + std::to_string(v) + " found " + std::to_string(found[v]) + " times");
    return out;
}

std::vector<std::string> CheckEnemies(const Stage& s) {
    std::vector<std::string> out;
    int kinds[4] = {};
    int perRoom[9] = {};
    bool dataGood = CheckStageData(s).empty();
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Columns; ++c) {
            int v = s.spawns[Stage::Index(c, r)];
            if (v < SpawnBrawler || v > SpawnSentry) continue;
            ++kinds[v - SpawnBrawler];
            int room = RoomOfCell(c, r);
            ++perRoom[room];
            if (dataGood && (room == StartRoom(s) || room == BossRoom(s)))
                out.push_back("enemy in the start or boss room at " + CellName(c, r));
            Corner k = EnemyCorner(c, r);
            if (!ProbesOpen(s, k.x, k.y, EnemyProbes())) out.push_back("enemy on blocked ground at " + CellName(c, r));
        }
    const char* names[4] = {"brawler", "archer", "prowler", "sentry"};
    for (int k = 0; k < 4; ++k)
        if (kinds[k] == 0) out.push_back(std::string("no ") + names[k] + " anywhere");
    // Difficulty rises with the distance from the start room: the rooms one
    // step further away hold more enemies on average.
    if (dataGood) {
        // Indexed by the steps between rooms, columns plus rows. The start room is skipped, so the
        // distance is at least 1, and across a 3 x 3 world it is at most 4.
        int sum[5] = {}, rooms[5] = {};
        for (int room = 0; room < 9; ++room) {
            if (room == StartRoom(s) || room == BossRoom(s)) continue;
            int d = std::abs(room / 3 - s.data[0]) + std::abs(room % 3 - s.data[1]);
            sum[d] += perRoom[room], ++rooms[d];
        }
        // Starting from 0 means the nearest rooms must hold at least one enemy. Equal means are a
        // problem too. A distance without rooms is passed over: with the start at (0, 0) and the
        // boss at (2, 2), distance 4 holds only the boss room.
        double last = 0;
        for (int d = 1; d < 5; ++d) {
            if (!rooms[d]) continue;
            double mean = static_cast<double>(sum[d]) / rooms[d];
            if (mean <= last) out.push_back("enemies do not grow with the distance from the start room");
            last = mean;
        }
    }
    return out;
}

std::vector<std::string> CheckBossRoom(const Stage& s) {
    std::vector<std::string> out;
    if (!Diagonal(s)) return out;
    // Inside its two-cell walls the boss room is open: the dragon's upper
    // part and the arena below it.
    int c0 = s.data[2] * RoomColumns, r0 = s.data[2] * RoomRows;
    for (int r = r0 + 2; r < r0 + RoomRows - 2; ++r)
        for (int c = c0 + 2; c < c0 + RoomColumns - 2; ++c)
            if (s.AttributeAt(c, r) != Open) {
                out.push_back("boss room blocked at " + CellName(c, r));
                return out;
            }
    return out;
}

std::vector<std::string> CheckReach(const Stage& s) {
    std::vector<std::string> out;
    if (!CheckStageData(s).empty()) return out;
    int startC = -1, startR = -1;
    // With several hero starts the last one in row order is used; CheckStarts reports the
    // duplicates.
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Columns; ++c)
            if (s.spawns[Stage::Index(c, r)] == SpawnHero) startC = c, startR = r;
    if (startC < 0) return {"no hero start"};

    // Positions are picture corners; the margin covers corners left of or
    // above the stage, which the walls keep the hero out of anyway.
    constexpr int Margin = 128, W = Columns * 8 + 2 * Margin, H = Rows * 8 + 2 * Margin, Step = 2;
    std::vector<char> seen(static_cast<std::size_t>(W) * H, 0);
    struct State {
        int x, y, i, j;
    };
    std::deque<State> queue;
    bool reached[9] = {};
    bool landingReported[9][4] = {};
    // Marks a corner as seen when it is queued, not when it is taken out, so it enters the queue
    // once at most and the walk must end.
    auto visit = [&](int x, int y, int i, int j) {
        if (x + Margin < 0 || y + Margin < 0 || x + Margin >= W || y + Margin >= H) return;
        char& v = seen[static_cast<std::size_t>(y + Margin) * W + x + Margin];
        if (v) return;
        v = 1;
        reached[i * 3 + j] = true;
        queue.push_back({x, y, i, j});
    };
    Corner start = HeroCorner(startC, startR);
    if (!ProbesOpen(s, start.x, start.y, HeroProbes())) return {"hero starts on blocked ground"};
    visit(start.x, start.y, s.data[0], s.data[1]);
    // The start and all landing corners are even, so steps of 2 px keep the walk on even pixels,
    // and a step is too short to jump over an 8 px cell.
    const int moves[4][2] = {{Step, 0}, {-Step, 0}, {0, Step}, {0, -Step}};
    while (!queue.empty()) {
        State st = queue.front();
        queue.pop_front();
        for (auto& m : moves) {
            int x = st.x + m[0], y = st.y + m[1];
            if (!ProbesOpen(s, x, y, HeroProbes())) continue;
            int cx = x + 48, cy = y + 48;
            // Only the first matching edge counts, so up and down win over left and right. Going
            // right from room (0, 0), the first corner past the edge is x 722 with its centre at
            // 770; the hero lands at x 752, centre 800, with y unchanged.
            int i = st.i, j = st.j, dir = -1, lx = x, ly = y;
            // The game's order: up, down, left, right; the hero lands 32 px
            // inside the new room's near edge (36 px going down).
            if (cy < j * RoomHeight && j > 0) dir = 0, --j, ly = j * RoomHeight + 496;
            else if (cy > (j + 1) * RoomHeight && j < 2) dir = 1, ++j, ly = j * RoomHeight - 12;
            else if (cx < i * RoomWidth && i > 0) dir = 2, --i, lx = i * RoomWidth + 688;
            else if (cx > (i + 1) * RoomWidth && i < 2) dir = 3, ++i, lx = i * RoomWidth - 16;
            if (dir >= 0 && !ProbesOpen(s, lx, ly, HeroProbes())) {
                if (!landingReported[st.i * 3 + st.j][dir]) {
                    const char* way[4] = {"up", "down", "left", "right"};
                    out.push_back("leaving " + RoomName(st.i, st.j) + " " + way[dir] + " lands on blocked ground");
                    landingReported[st.i * 3 + st.j][dir] = true;
                }
                // A blocked landing drops the whole move, so the walk does not go on from beyond
                // the edge while still counted in the old room.
                continue;
            }
            visit(lx, ly, i, j);
        }
    }
    for (int room = 0; room < 9; ++room)
        if (!reached[room]) out.push_back(RoomName(room / 3, room % 3) + " cannot be reached on foot");
    return out;
}

std::vector<std::string> CheckStage(const Stage& s) {
    std::vector<std::string> out;
    for (auto check : {CheckStageData, CheckWorldEdge, CheckStarts, CheckEnemies, CheckBossRoom, CheckReach}) {
        std::vector<std::string> p = check(s);
        out.insert(out.end(), p.begin(), p.end());
    }
    return out;
}
