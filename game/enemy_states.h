// What the four enemy kinds share: the size of each kind's pool and the
// values of their state fields.
#pragma once

constexpr int EnemySlots = 100;   // records per kind; spawn slots outside 0..99 are refused

constexpr int EnemyInactive = 0;
constexpr int EnemyWandering = 1;   // Brawler, Prowler
constexpr int EnemyStanding = 1;    // Archer, Sentry
constexpr int EnemyChasing = 2;
constexpr int EnemyHeld = 3;
constexpr int EnemyAppearing = 80;
constexpr int EnemyDying = 99;
