// Checks that a stage is playable: the world edge closed, the starts in the
// start room, every room reachable on foot through the openings, the enemy
// kinds spread over the other rooms, an open boss room on the diagonal.
// Each problem is one line of text.
#pragma once
#include <string>
#include <vector>
#include "stage/stage.h"

// The points an actor samples in the attribute layer, relative to the
// top-left corner of its picture in stage pixels.
struct Probes {
    int top, bottom, left, right;  // y of the top and bottom sides, x of the left and right sides
    std::vector<int> across;       // x of the top and bottom probes
    std::vector<int> down;         // y of the left and right probes
};

const Probes& HeroProbes();       // the 48 x 24 foot box of the 96 x 96 hero
const Probes& CompanionProbes();  // the 48 x 24 box of a 56 x 56 companion
const Probes& EnemyProbes();      // the lower half of a 48 x 48 enemy

bool ProbesOpen(const Stage& stage, int x, int y, const Probes& probes);

// Picture corners in stage pixels of the actors the spawn cell (c, r) places.
struct Corner {
    int x, y;
};
Corner HeroCorner(int c, int r);
Corner CompanionCorner(int c, int r);
Corner EnemyCorner(int c, int r);

std::vector<std::string> CheckStageData(const Stage& stage);
std::vector<std::string> CheckWorldEdge(const Stage& stage);
std::vector<std::string> CheckStarts(const Stage& stage);
std::vector<std::string> CheckEnemies(const Stage& stage);
std::vector<std::string> CheckBossRoom(const Stage& stage);
// Walks the hero's foot box from its start over open ground, changing rooms
// where its centre crosses an inner room edge, as the game does.
std::vector<std::string> CheckReach(const Stage& stage);

std::vector<std::string> CheckStage(const Stage& stage);
