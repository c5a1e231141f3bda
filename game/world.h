// Room transitions and the camera.
#pragma once
#include "game/stage.h"

// Declares the room-change step and its shared state; the direction codes index AssignFormation's
// slot table, so their values matter.
constexpr int TransitionNone = 0;
constexpr int TransitionRight = 1;
constexpr int TransitionLeft = 2;
constexpr int TransitionUp = 3;
constexpr int TransitionDown = 4;

extern int RoomTransition;
extern Vec2 TransitionScroll;
extern float PlayerShift;
extern Vec2 PlayerCarry;

void WorldStep();
void AssignFormation(int direction);
void ResetWorld();
