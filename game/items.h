// Healing items left by dying enemies, picked up by walking onto them.
#pragma once
#include <cstdint>

constexpr int ItemSlots = 100;

struct Item {
    std::int32_t Active;   // 1 while the slot holds an item
    double X, Y;           // stage position
    std::int32_t Kind;     // 0 heals 3 hit points, 1 heals 5
};

extern Item Items[ItemSlots];

// A dying enemy's last act: may leave an item at (x, y); lost when all slots are taken.
void ItemDrop(double x, double y);
// Draws every item and lets the hero pick up those it stands on.
void ItemsUpdate();
// Every slot free again.
void ResetItems();
