// The nine rooms of the stage, designed room by room.
#include "stage/stage_design.h"
#include <cstdint>
#include <cstdlib>
#include <vector>
#include "art/tiles.h"
#include "stage/stage_check.h"

using namespace stage;

namespace {

// Builds the stage in two passes: a Designer first records what kind of ground each cell is, then
// Render turns the kinds into tile numbers and blocking attributes. DesignStage drives it in a
// fixed order: floors and borders, reserved path strips, each room's scenery, the paths
// themselves, rendering, and last the spawn codes. Reserving strips before the scenery is what
// keeps the routes between openings free. Enemies come after Render because PlaceEnemy probes the
// finished attributes. The random numbers start from a constant seed, so each run gives the same
// stage.
enum class K : std::uint8_t { Grass, Flower, Path, BridgeH, BridgeV, Flag, Carpet, Wall, Water, DFloor, DWall, Torch, Object };

constexpr int StartRoomX = 0, StartRoomY = 0, BossRoomXY = 2;
constexpr int PathWidth = 8;     // 64 px: the 49 px foot box fits with room to steer
constexpr int OpeningWidth = 12;  // cells of an opening in a room edge
constexpr int BorderCells = 2;

// Where the openings lie: for the edge between a room and its right (or
// lower) neighbour, the first row (or column) of the opening, room-local.
// Indexed [column][row] of the left (or upper) room.
constexpr int OpeningRight[2][3] = {{30, 40, 26}, {22, 30, 44}};
// Both rooms at an edge read the same entry, so their halves of the opening line up. The entry 42
// for rooms (0, 0) and (0, 1) opens columns 42 to 53 in each.
constexpr int OpeningDown[3][2] = {{42, 30}, {54, 42}, {42, 60}};

struct Point {
    int c, r;
};

// Holds the plan as parallel arrays laid out like the Stage layers. A reservation is never lifted
// and does not change the ground; it only holds back FillUnreserved and PlaceObject, while Fill,
// Pond and the flower methods ignore it.
class Designer {
public:
    Designer() : kind_(Columns * Rows, K::Grass), object_(Columns * Rows, 0), reserved_(Columns * Rows, 0) {}

    K& At(int c, int r) { return kind_[Stage::Index(c, r)]; }
    // Answers wall beyond the stage, so the outermost walls are drawn as if they continued
    // outwards. At has no such check and needs a cell inside.
    K KindAt(int c, int r) const { return Stage::Inside(c, r) ? kind_[Stage::Index(c, r)] : K::Wall; }
    bool Reserved(int c, int r) const { return reserved_[Stage::Index(c, r)] != 0; }

    void Fill(int c0, int r0, int w, int h, K k) {
        for (int r = r0; r < r0 + h; ++r)
            for (int c = c0; c < c0 + w; ++c)
                if (Stage::Inside(c, r)) At(c, r) = k;
    }
    // Walls and the like stop where a path or its margin runs: that is
    // where their gaps are.
    void FillUnreserved(int c0, int r0, int w, int h, K k) {
        for (int r = r0; r < r0 + h; ++r)
            for (int c = c0; c < c0 + w; ++c)
                if (Stage::Inside(c, r) && !Reserved(c, r)) At(c, r) = k;
    }
    // Centre and radii are in room-local cells, and a cell is water when its middle lies in the
    // ellipse. Centre 18 with radius 10 wets columns 8 to 27 in row 16: column 8 has its middle at
    // 8.5, or 0.95 of the radius. Reserved cells are flooded as well, which is how bridges come
    // about. Objects would be overwritten, so ponds go before trees.
    void Pond(int room, float cx, float cy, float rx, float ry) {
        auto [c0, r0] = Origin(room);
        for (int r = 0; r < RoomRows; ++r)
            for (int c = 0; c < RoomColumns; ++c) {
                float u = (c + 0.5f - cx) / rx, v = (r + 0.5f - cy) / ry;
                if (u * u + v * v <= 1 && At(c0 + c, r0 + r) != K::Path && At(c0 + c, r0 + r) != K::Wall)
                    At(c0 + c, r0 + r) = K::Water;
            }
    }
    void Reserve(int c0, int r0, int w, int h) {
        for (int r = r0; r < r0 + h; ++r)
            for (int c = c0; c < c0 + w; ++c)
                if (Stage::Inside(c, r)) reserved_[Stage::Index(c, r)] = 1;
    }
    static Point Origin(int room) { return {room / 3 * RoomColumns, room % 3 * RoomRows}; }

    // A path segment: kept free with a margin, drawn as path (bridges over water).
    void PathRect(int c0, int r0, int w, int h, bool across) {
        // The margin is 3 cells on each side, so a path 8 cells wide keeps 14 free. Only the
        // reservation happens now; the strip waits in pathRects_ until DrawPaths.
        Reserve(c0 - 3, r0 - 3, w + 6, h + 6);
        pathRects_.push_back({c0, r0, w, h, across});
    }
    // What a path becomes depends on the ground it meets, so this runs after the scenery. Water
    // turns into a bridge, which Render leaves open to walk on, and dungeon ground into carpet.
    // Flagstones, walls and objects stay as they are. Where two strips cross over water, the first
    // one sets the bridge's direction.
    void DrawPaths(K floor) {
        for (const PathSeg& p : pathRects_)
            for (int r = p.r; r < p.r + p.h; ++r)
                for (int c = p.c; c < p.c + p.w; ++c) {
                    if (!Stage::Inside(c, r)) continue;
                    K& k = At(c, r);
                    if (k == K::Water) k = p.across ? K::BridgeH : K::BridgeV;
                    else if (k == K::Grass || k == K::Flower) k = floor;
                    else if (k == K::DFloor || k == K::DWall) k = K::Carpet;
                }
        pathRects_.clear();
    }

    // Places a multi-tile object on free grass, a cell away from walls and water.
    bool PlaceObject(int c0, int r0, int w, int h, int firstTile, int perRow, int attribute) {
        // Tests the whole footprint and a ring of one cell round it before writing, so a refused
        // object leaves no trace. The footprint must be plain grass; the ring may hold flowers,
        // flagstones or other objects, but no walls or water.
        for (int r = r0 - 1; r <= r0 + h; ++r)
            for (int c = c0 - 1; c <= c0 + w; ++c) {
                if (!Stage::Inside(c, r) || Reserved(c, r)) return false;
                bool ring = r < r0 || c < c0 || r == r0 + h || c == c0 + w;
                K k = KindAt(c, r);
                if (ring ? (k == K::Wall || k == K::Water || k == K::DWall) : k != K::Grass) return false;
            }
        for (int r = 0; r < h; ++r)
            for (int c = 0; c < w; ++c) {
                At(c0 + c, r0 + r) = K::Object;
                // Tile in the low 16 bits, attribute above them, as Render unpacks it. In a 2 x 2
                // object with two tiles to a row, the lower right cell gets firstTile + 3.
                object_[Stage::Index(c0 + c, r0 + r)] = (firstTile + perRow * r + c) | (attribute << 16);
            }
        return true;
    }

    // A linear congruential generator that relies on unsigned wraparound. The low 8 bits are
    // dropped because they repeat after short periods. All rooms share the one seed, so an added
    // or removed draw changes the scenery of the rooms decorated later.
    std::uint32_t Random() {
        seed_ = seed_ * 1664525u + 1013904223u;
        return seed_ >> 8;
    }
    // Scatters objects over a room's inside at random free places.
    void Scatter(int room, int tries, int w, int h, int firstTile, int perRow, int attribute) {
        auto [c0, r0] = Origin(room);
        for (int i = 0; i < tries; ++i) {
            // Counts attempts, not objects: a try that finds no room is not repeated. For a 2 x 2
            // object the room-local column runs from 4 to 89, which keeps it and its ring off the
            // two-cell borders.
            int c = c0 + 4 + static_cast<int>(Random() % (RoomColumns - 8 - w));
            int r = r0 + 4 + static_cast<int>(Random() % (RoomRows - 8 - h));
            PlaceObject(c, r, w, h, firstTile, perRow, attribute);
        }
    }
    void Oaks(int room, int tries) { Scatter(room, tries, tile::TreeSize, tile::TreeSize, tile::Oak, tile::TreeSize, BlockTree); }
    void Pines(int room, int tries) { Scatter(room, tries, tile::TreeSize, tile::TreeSize, tile::Pine, tile::TreeSize, BlockTree); }
    void Rocks(int room, int tries) { Scatter(room, tries, 2, 2, tile::Rock, 2, BlockRock); }
    void Bushes(int room, int tries) { Scatter(room, tries, 2, 2, tile::Bush, 2, BlockRock); }
    // Objects need plain grass, so flowers sown before trees would take places from them; sow them
    // last in a room. A FlowerBed goes in early for the opposite reason, to keep trees out of it.
    void Flowers(int room, int percent) {
        auto [c0, r0] = Origin(room);
        for (int r = r0; r < r0 + RoomRows; ++r)
            for (int c = c0; c < c0 + RoomColumns; ++c)
                if (At(c, r) == K::Grass && static_cast<int>(Random() % 100) < percent) At(c, r) = K::Flower;
    }
    void FlowerBed(int room, int c, int r, int w, int h) {
        auto [c0, r0] = Origin(room);
        for (int y = r; y < r + h; ++y)
            for (int x = c; x < c + w; ++x)
                if (At(c0 + x, r0 + y) == K::Grass) At(c0 + x, r0 + y) = K::Flower;
    }

    void Render(Stage& s, const std::vector<char>& darkRooms);

private:
    struct PathSeg {
        int c, r, w, h;
        bool across;
    };
    std::vector<K> kind_;
    std::vector<int> object_;  // tile | attribute << 16, for K::Object
    std::vector<char> reserved_;
    std::vector<PathSeg> pathRects_;
    std::uint32_t seed_ = 20240601u;
};

// Picks tile variants from the position alone, so drawing takes nothing from Random and a cell's
// variant does not depend on the order of rendering.
std::uint32_t CellHash(int c, int r) {
    std::uint32_t h = static_cast<std::uint32_t>(c) * 2654435761u ^ static_cast<std::uint32_t>(r) * 40503u;
    h ^= h >> 15, h *= 0x2c1b3c6du, h ^= h >> 12;
    return h;
}

void Designer::Render(Stage& s, const std::vector<char>& darkRooms) {
    // Decides which neighbours join up in the drawing. Paths and water both continue into a
    // bridge, and a dungeon wall continues through a torch, so none of them shows an end there.
    auto same = [this](int c, int r, K k) {
        K n = KindAt(c, r);
        switch (k) {
        case K::Path: return n == K::Path || n == K::BridgeH || n == K::BridgeV;
        case K::Water: return n == K::Water || n == K::BridgeH || n == K::BridgeV;
        case K::DWall: return n == K::DWall || n == K::Torch;
        default: return n == k;
        }
    };
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Columns; ++c) {
            K k = At(c, r);
            // One bit for each joined neighbour: up 1, right 2, down 4, left 8. A path cell with
            // path above and below gets 5 and so tile::Path + 5. The wall at (0, 0) gets 15, as
            // the cells outside count as wall.
            int mask = (same(c, r - 1, k) ? 1 : 0) | (same(c + 1, r, k) ? 2 : 0) | (same(c, r + 1, k) ? 4 : 0) |
                       (same(c - 1, r, k) ? 8 : 0);
            std::uint32_t h = CellHash(c, r);
            int t = tile::Grass, a = Open;
            switch (k) {
            case K::Grass: {
                int v = h % 100;
                bool dark = darkRooms[(c / RoomColumns) * 3 + r / RoomRows];
                t = tile::Grass + (dark ? (v < 70 ? 1 : (v < 85 ? 2 : 0)) : (v < 62 ? 0 : (v < 80 ? 1 : (v < 92 ? 2 : 3))));
                break;
            }
            case K::Flower: t = tile::FlowerRed + static_cast<int>(h % 3); break;
            case K::Path: t = tile::Path + mask; break;
            case K::BridgeH: t = tile::BridgeAcross; break;
            case K::BridgeV: t = tile::BridgeDown; break;
            case K::Flag: t = tile::Flagstone + static_cast<int>(h % 4 == 0); break;
            case K::Carpet: t = tile::Carpet; break;
            case K::Wall: t = tile::Wall + mask, a = BlockWall; break;
            case K::Water: t = tile::Water + mask, a = BlockWater; break;
            case K::DFloor: t = tile::DungeonFloor + static_cast<int>(h % 10 < 6 ? 0 : (h % 10 < 9 ? 1 : 2)); break;
            case K::DWall: t = tile::DungeonWall + mask, a = BlockDungeonWall; break;
            case K::Torch: t = tile::Torch, a = BlockDungeonWall; break;
            case K::Object: {
                int o = object_[Stage::Index(c, r)];
                t = o & 0xffff, a = o >> 16;
                break;
            }
            }
            s.Tile(c, r) = t;
            s.Attribute(c, r) = a;
        }
}

// Openings of a room: the middle cell of each opening and which edge it is on.
struct Opening {
    Point middle;  // room-local
    int edge;      // 0 top, 1 right, 2 bottom, 3 left
};

// Lists only edges with a neighbouring room, which is why the border round the world stays closed.
// Room (0, 0) gives two: right with its middle at (95, 36) and bottom at (48, 71).
std::vector<Opening> OpeningsOf(int i, int j) {
    std::vector<Opening> out;
    if (j > 0) out.push_back({{OpeningDown[i][j - 1] + OpeningWidth / 2, 0}, 0});
    if (i < 2) out.push_back({{RoomColumns - 1, OpeningRight[i][j] + OpeningWidth / 2}, 1});
    if (j < 2) out.push_back({{OpeningDown[i][j] + OpeningWidth / 2, RoomRows - 1}, 2});
    if (i > 0) out.push_back({{0, OpeningRight[i - 1][j] + OpeningWidth / 2}, 3});
    return out;
}

void BorderAndOpenings(Designer& d, int room, K wall) {
    auto [c0, r0] = Designer::Origin(room);
    int i = room / 3, j = room % 3;
    d.Fill(c0, r0, RoomColumns, BorderCells, wall);
    d.Fill(c0, r0 + RoomRows - BorderCells, RoomColumns, BorderCells, wall);
    d.Fill(c0, r0, BorderCells, RoomRows, wall);
    d.Fill(c0 + RoomColumns - BorderCells, r0, BorderCells, RoomRows, wall);
    // The border is laid unbroken first and the openings are then cut through its two cells. The
    // neighbour cuts its own two, so a passage is open only once both rooms are done.
    K floor = wall == K::DWall ? K::DFloor : K::Grass;
    for (const Opening& o : OpeningsOf(i, j)) {
        int half = OpeningWidth / 2;
        if (o.edge == 0 || o.edge == 2)
            d.Fill(c0 + o.middle.c - half, r0 + (o.edge == 0 ? 0 : RoomRows - BorderCells), OpeningWidth, BorderCells, floor);
        else
            d.Fill(c0 + (o.edge == 3 ? 0 : RoomColumns - BorderCells), r0 + o.middle.r - half, BorderCells, OpeningWidth, floor);
    }
}

// Paths from every opening of the room to its hub: straight in from the
// edge, then along the other axis.
void PathsToHub(Designer& d, int room, Point hub) {
    auto [c0, r0] = Designer::Origin(room);
    int half = PathWidth / 2;
    int hc = c0 + hub.c - half, hr = r0 + hub.r - half;
    for (const Opening& o : OpeningsOf(room / 3, room % 3)) {
        int oc = c0 + o.middle.c, orr = r0 + o.middle.r;
        if (o.edge == 0 || o.edge == 2) {
            // b is one past the last row. In room (0, 0) the bottom opening is at (48, 71) and the
            // hub square starts at (42, 32), so the strip covers columns 44 to 51 and rows 32 to
            // 71. The second strip then joins it to the hub over columns 42 to 51.
            int a = std::min(orr, hr), b = std::max(orr, hr + PathWidth);
            d.PathRect(oc - half, a - (o.edge == 0 ? 0 : 0), PathWidth, b - a + (o.edge == 2 ? 1 : 0), false);
            int x0 = std::min(oc - half, hc), x1 = std::max(oc + half, hc + PathWidth);
            d.PathRect(x0, hr, x1 - x0, PathWidth, true);
        } else {
            int a = std::min(oc, hc), b = std::max(oc + 1, hc + PathWidth);
            d.PathRect(a, orr - half, b - a, PathWidth, true);
            int y0 = std::min(orr - half, hr), y1 = std::max(orr + half, hr + PathWidth);
            d.PathRect(hc, y0, PathWidth, y1 - y0, false);
        }
    }
}

int RoomIndex(int i, int j) { return i * 3 + j; }

// Puts an enemy on the open cell nearest to (c, r), away from the openings.
void PlaceEnemy(Stage& s, int room, int code, int c, int r) {
    auto [c0, r0] = Designer::Origin(room);
    std::vector<Opening> openings = OpeningsOf(room / 3, room % 3);
    // Searches square rings of growing radius round the wanted cell and takes the first fit, each
    // ring read from its top left. If no cell within 29 fits, nothing is placed.
    for (int radius = 0; radius < 30; ++radius)
        for (int dr = -radius; dr <= radius; ++dr)
            for (int dc = -radius; dc <= radius; ++dc) {
                if (std::abs(dr) != radius && std::abs(dc) != radius) continue;
                int x = c + dc, y = r + dr;
                // The probes reach from 2 cells left to 4 cells right of the spawn cell and 4
                // cells below it. These limits therefore keep them off the border: column 4
                // reaches back to column 2, column 88 on to 92.
                if (x < 4 || y < 4 || x > RoomColumns - 8 || y > RoomRows - 8) continue;
                bool nearOpening = false;
                for (const Opening& o : openings)
                    if (std::abs(o.middle.c - x) < 16 && std::abs(o.middle.r - y) < 16) nearOpening = true;
                Corner k = EnemyCorner(c0 + x, r0 + y);
                if (nearOpening || s.Spawn(c0 + x, r0 + y) != SpawnNone || !ProbesOpen(s, k.x, k.y, EnemyProbes()))
                    continue;
                s.Spawn(c0 + x, r0 + y) = code;
                return;
            }
}

}  // namespace

Stage DesignStage() {
    Designer d;
    Stage s;
    s.data = {StartRoomX, StartRoomY, BossRoomXY, BossRoomXY};
    const int boss = RoomIndex(BossRoomXY, BossRoomXY);

    // Floors, borders and openings.
    for (int room = 0; room < 9; ++room) {
        auto [c0, r0] = Designer::Origin(room);
        bool dungeon = room == boss;
        d.Fill(c0, r0, RoomColumns, RoomRows, dungeon ? K::DFloor : K::Grass);
        BorderAndOpenings(d, room, dungeon ? K::DWall : K::Wall);
    }
    const Point hubs[9] = {{46, 36}, {44, 40}, {48, 46}, {60, 36}, {48, 36}, {48, 46}, {44, 40}, {48, 30}, {48, 48}};
    // Must come before any scenery, which respects only strips that are already reserved. The hubs
    // follow the room numbering, so the second one belongs to room (0, 1).
    for (int room = 0; room < 9; ++room) PathsToHub(d, room, hubs[room]);
    // Keep the party's gathering place in the garden free.
    d.Reserve(34, 28, 30, 28);

    // (0, 0) the castle garden: a pond, flower beds, a few oaks.
    const int garden = RoomIndex(0, 0);
    d.Pond(garden, 18, 16, 10, 7);
    d.FlowerBed(garden, 62, 10, 20, 8);
    d.FlowerBed(garden, 10, 46, 16, 12);
    d.Oaks(garden, 40);
    d.Bushes(garden, 30);
    d.Flowers(garden, 4);

    // (1, 0) the forest.
    const int forest = RoomIndex(1, 0);
    d.Oaks(forest, 600);
    d.Rocks(forest, 20);
    d.Bushes(forest, 20);
    d.Flowers(forest, 2);

    // (2, 0) the ruins: broken walls and boulders.
    const int ruins = RoomIndex(2, 0);
    auto [rc, rr] = Designer::Origin(ruins);
    d.FillUnreserved(rc + 10, rr + 12, 24, 2, K::Wall);
    d.FillUnreserved(rc + 10, rr + 12, 2, 14, K::Wall);
    d.FillUnreserved(rc + 62, rr + 10, 2, 20, K::Wall);
    d.FillUnreserved(rc + 62, rr + 10, 20, 2, K::Wall);
    d.FillUnreserved(rc + 14, rr + 52, 28, 2, K::Wall);
    d.FillUnreserved(rc + 66, rr + 48, 2, 14, K::Wall);
    d.FillUnreserved(rc + 66, rr + 60, 18, 2, K::Wall);
    d.Rocks(ruins, 60);
    d.Pines(ruins, 16);
    d.Flowers(ruins, 1);

    // (0, 1) the lake, crossed by bridges.
    const int lake = RoomIndex(0, 1);
    // The path from the top opening, columns 44 to 51, runs through this pond and becomes a bridge
    // when the paths are drawn.
    d.Pond(lake, 38, 28, 26, 14);
    d.Pond(lake, 82, 14, 7, 5);
    d.Oaks(lake, 120);
    d.Bushes(lake, 20);
    d.Flowers(lake, 3);

    // (1, 1) the courtyard: flagstones ringed by pillars.
    const int court = RoomIndex(1, 1);
    auto [cc, cr] = Designer::Origin(court);
    // Flagstones hide the paths inside the square, since DrawPaths leaves them alone, but the
    // reservations still open gaps between the pillars. Trees and bushes need grass and so land
    // outside it.
    d.Fill(cc + 20, cr + 14, 56, 44, K::Flag);
    // Steps of 9 from 20 end at 74, so the last pillar covers columns 74 and 75 and finishes flush
    // with the square.
    for (int x = 20; x < 76; x += 9)
        for (int y : {14, 56}) d.FillUnreserved(cc + x, cr + y, 2, 2, K::Wall);
    for (int y = 14; y < 58; y += 9)
        for (int x : {20, 74}) d.FillUnreserved(cc + x, cr + y, 2, 2, K::Wall);
    d.FillUnreserved(cc + 30, cr + 24, 6, 2, K::Wall);
    d.FillUnreserved(cc + 60, cr + 46, 6, 2, K::Wall);
    d.Oaks(court, 40);
    d.Bushes(court, 16);

    // (0, 2) the marsh: ponds and bridges.
    const int marsh = RoomIndex(0, 2);
    d.Pond(marsh, 20, 20, 10, 7);
    d.Pond(marsh, 70, 16, 12, 8);
    d.Pond(marsh, 22, 54, 12, 8);
    d.Pond(marsh, 66, 54, 14, 9);
    d.Pond(marsh, 38, 30, 6, 12);
    d.Pines(marsh, 120);
    d.Bushes(marsh, 30);
    d.Flowers(marsh, 2);

    // (2, 1) the fortress: a keep whose walls open only where the paths run.
    const int fort = RoomIndex(2, 1);
    auto [fc, fr] = Designer::Origin(fort);
    d.Fill(fc + 18, fr + 12, 62, 48, K::Flag);
    // The path from the top opening uses columns 44 to 51 and reserves 41 to 54, which leaves a
    // gate 14 cells wide in this wall.
    d.FillUnreserved(fc + 18, fr + 12, 62, 2, K::Wall);
    d.FillUnreserved(fc + 18, fr + 58, 62, 2, K::Wall);
    d.FillUnreserved(fc + 18, fr + 12, 2, 48, K::Wall);
    d.FillUnreserved(fc + 78, fr + 12, 2, 48, K::Wall);
    d.FillUnreserved(fc + 28, fr + 22, 2, 12, K::Wall);
    d.FillUnreserved(fc + 66, fr + 40, 2, 12, K::Wall);
    d.FillUnreserved(fc + 56, fr + 22, 12, 2, K::Wall);
    d.Rocks(fort, 20);

    // (1, 2) the dark pine wood.
    const int wood = RoomIndex(1, 2);
    d.Pines(wood, 600);
    d.Rocks(wood, 30);

    // (2, 2) the dragon's hall: torches on its walls, a carpet to the middle.
    auto [bc, br] = Designer::Origin(boss);
    // The outer border cell tells whether there is wall here; the torch goes on the inner one.
    // Column 68 lies in the top opening, columns 60 to 71, and gets none. Torches block, but stay
    // within the border that CheckBossRoom leaves out.
    for (int x = 8; x < RoomColumns - 4; x += 12) {
        if (d.At(bc + x, br) == K::DWall) d.At(bc + x, br + 1) = K::Torch;
    }
    for (int y = 14; y < RoomRows - 4; y += 14) {
        if (d.At(bc + RoomColumns - 1, br + y) == K::DWall) d.At(bc + RoomColumns - 2, br + y) = K::Torch;
        if (d.At(bc, br + y) == K::DWall) d.At(bc + 1, br + y) = K::Torch;
    }

    // Comes after all scenery, so that strips meet the ponds, and before Render, which would
    // otherwise see no paths or bridges.
    d.DrawPaths(K::Path);
    d.Render(s, {0, 0, 0, 0, 0, 0, 0, 1, 0});

    // The party starts round the garden's hub.
    s.Spawn(46, 36) = SpawnHero;
    s.Spawn(36, 32) = SpawnCompanion0;
    s.Spawn(56, 32) = SpawnCompanion0 + 1;
    s.Spawn(46, 46) = SpawnCompanion0 + 2;

    // Enemies: more, and more kinds, the farther a room lies from the garden.
    struct Placement {
        int room, code, c, r;
    };
    // Positions are room-local wishes that PlaceEnemy may shift. The counts meet the rule in
    // CheckEnemies: 3 in each room one step from the start, 5, 6 and 5 at two steps, a mean of
    // about 5.3, and 8 in each at three.
    const Placement enemies[] = {
        {forest, SpawnBrawler, 24, 20}, {forest, SpawnBrawler, 70, 52}, {forest, SpawnSentry, 46, 52},
        {lake, SpawnBrawler, 20, 60}, {lake, SpawnArcher, 78, 24}, {lake, SpawnProwler, 70, 60},
        {ruins, SpawnBrawler, 22, 20}, {ruins, SpawnBrawler, 40, 44}, {ruins, SpawnArcher, 74, 20},
        {ruins, SpawnArcher, 20, 60}, {ruins, SpawnSentry, 52, 40},
        {court, SpawnBrawler, 30, 30}, {court, SpawnBrawler, 64, 30}, {court, SpawnProwler, 30, 48},
        {court, SpawnProwler, 66, 50}, {court, SpawnArcher, 48, 20}, {court, SpawnSentry, 56, 44},
        {marsh, SpawnProwler, 30, 42}, {marsh, SpawnProwler, 58, 36}, {marsh, SpawnArcher, 80, 34},
        {marsh, SpawnArcher, 50, 60}, {marsh, SpawnSentry, 40, 50},
        {fort, SpawnBrawler, 36, 20}, {fort, SpawnBrawler, 60, 30}, {fort, SpawnBrawler, 40, 50},
        {fort, SpawnArcher, 72, 18}, {fort, SpawnArcher, 24, 52}, {fort, SpawnSentry, 50, 36},
        {fort, SpawnSentry, 72, 50}, {fort, SpawnProwler, 30, 36},
        {wood, SpawnProwler, 20, 14}, {wood, SpawnProwler, 70, 16}, {wood, SpawnProwler, 50, 60},
        {wood, SpawnArcher, 80, 30}, {wood, SpawnArcher, 26, 50}, {wood, SpawnBrawler, 40, 22},
        {wood, SpawnBrawler, 64, 44}, {wood, SpawnSentry, 84, 52},
    };
    for (const Placement& p : enemies) PlaceEnemy(s, p.room, p.code, p.c, p.r);
    return s;
}
