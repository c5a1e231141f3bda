// The boss: a body with beating wings across the top of the boss room and a
// head that moves on its own. It enters with a roar while the hero is held,
// then steps from side to side and spits fireballs, for ever.
#pragma once
#include <cstdint>

constexpr int DragonEntrance = 0;
constexpr int DragonSideStep = 1;
constexpr int DragonFireball = 2;
constexpr int DragonLongFireball = 3;   // the fireball with the long aim

constexpr int WingsNone = 0;
constexpr int WingsFlapping = 1;
constexpr int WingsOpening = 2;
constexpr int WingsClosing = 3;

// Every position is a window position; the dragon ignores the camera.
struct Dragon {
    std::int32_t HitPoints;
    std::int32_t Phase;           // DragonEntrance .. DragonLongFireball
    std::int32_t Step;            // step within the phase
    std::int32_t WingSequence;    // WingsNone .. WingsClosing
    std::int32_t FireballRounds;  // fireball phases since the last long one
    std::int32_t Side;            // 0 centre, 1 left, 2 right: where the next side step goes
    float SideSpeed;              // px/s
    float AimX, AimY;             // the hero's position when the fireball phase began
    float HeadX, HeadY;
    float BodyX, BodyY;
    float BodyVx, BodyVy;
    float HeadVx, HeadVy;
    std::int32_t AimColumn;       // 0, 1, 2: where the head leans to spit
    std::int32_t WingIndex;
    std::int32_t HeadColumn;      // 0 up, 1 resting, 2 roaring or spitting
    std::int32_t HeadRow;         // 0 head over the left half, 1 over the right
    float WingTimer;
    float StepTimer;
    float HurtTime;
    std::int32_t Guarded;         // 1 while no hit wounds it
    float BlinkTimer;
    std::int32_t HurtFlag;
    std::int32_t Blink;           // 1: body and head not drawn
};

extern Dragon Boss;

// The fight's frame, once DragonActive is set: DragonStart, then DragonUpdate.
void DragonFrame();
// Sets the dragon up and holds the hero, the first time only.
void DragonStart();
void DragonUpdate();
// The wing picture (0..4) the body shows now.
int DragonWingPicture();
// Loads the wing pictures after the body's; called by GameInit with the
// other pictures, so the fight loads nothing.
void DragonLoadPictures();

// Back to the state before the fight.
void ResetDragon();
