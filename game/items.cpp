// The healing items' pool: drops, drawing and pick-up.
#include "game/items.h"
#include <cstdlib>
#include <cstring>
#include "draw/draw.h"
#include "game/maths.h"
#include "game/pictures.h"
#include "game/player.h"
#include "game/stage.h"
#include "system/random.h"

// Keeps a fixed pool of healing items in which Active 0 marks a free slot. ItemDrop rolls for a
// kind and takes the first free slot; ItemsUpdate draws each taken slot and, once the hero's
// centre is near enough, frees it and adds its healing. Items hold stage positions and the hero a
// window position, so Camera is subtracted before the two are compared.
Item Items[ItemSlots];

namespace {

constexpr int NoItem = -1;

// Row by the first draw, column by the second: 15 % kind 0, 5 % kind 1, 80 % nothing.
constexpr int DropTable[10][10] = {
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, -1, -1, -1, -1, -1},
    {1, 1, 1, 1, 1, -1, -1, -1, -1, -1},
    {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
};

constexpr int ItemHeal[2] = {3, 5};

}  // namespace

void ItemDrop(double x, double y) {
    // Both numbers are drawn whatever the row says, so each call moves the random sequence on by
    // two.
    int row = elSystem::Rand() % 10;
    int column = elSystem::Rand() % 10;
    int kind = DropTable[row][column];
    if (kind == NoItem) return;
    for (Item& item : Items) {
        if (item.Active != 0) continue;
        item.X = x;
        item.Y = y;
        item.Kind = kind;
        item.Active = 1;
        return;
    }
}

void ItemsUpdate() {
    for (Item& item : Items) {
        if (item.Active == 0) continue;
        elDraw::Draw(static_cast<int>(item.X - Camera.x), static_cast<int>(item.Y - Camera.y), ItemPicture,
                     item.Kind * 48, 0, item.Kind * 48 + 48, 48);
        // Measured centre to centre: with the hero at window x 100, an item drawn at x 124 gives
        // dx 0.
        double dx = (Hero.X + HeroCentre) - (item.X - Camera.x + 24.0);
        double dy = (Hero.Y + HeroCentre) - (item.Y - Camera.y + 24.0);
        if (Distance(static_cast<float>(dx), static_cast<float>(dy)) < 72.0f) {
            item.Active = 0;
            Hero.HitPoints += ItemHeal[item.Kind];
        }
    }
}

void ResetItems() { std::memset(Items, 0, sizeof Items); }
