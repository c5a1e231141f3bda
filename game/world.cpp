// Room changes, the camera's scroll and the party's formation.
#include "game/world.h"
#include <cmath>
#include "draw/text.h"
#include "game/companions.h"
#include "game/player.h"
#include "system/pacing.h"

// Takes the party from one room to the next. While no transition runs, WorldStep looks for a
// crossed edge; a hit changes RoomX or RoomY at once, locks the hero's input and sets the
// companions gathering. The scroll stands still until every companion is carried, then moves by
// FrameTime for about a second. When a full room has passed, the speeds are cleared, the camera is
// set on the new room and its enemies are spawned.
int RoomTransition;
Vec2 TransitionScroll;
// The hero's travel in pixels over the whole scroll. As that lasts one second, it serves as the
// speed in PlayerCarry too.
float PlayerShift;
Vec2 PlayerCarry;

namespace {

void StartTransition(int direction) {
    switch (direction) {
    // The shift carries the hero to just inside the opposite edge. From Y = -40 going up it is 544
    // - (-4) = 548, which ends at Y = 508, the centre at 544.
    case TransitionUp: --RoomY; PlayerShift = 544.0f - (Hero.Y + 36.0f); break;
    case TransitionDown: ++RoomY; PlayerShift = -Hero.Y; break;
    case TransitionLeft: --RoomX; PlayerShift = 736.0f - (Hero.X + 32.0f); break;
    case TransitionRight: ++RoomX; PlayerShift = -Hero.X; break;
    // TransitionNone ends here, so WorldStep can pass on CrossedEdge's answer unchecked.
    default: return;
    }
    RoomTransition = direction;
    Hero.InputLock = 1;
    for (int i = 0; i < CompanionCount; ++i) {
        Companion& c = Companions[i];
        CompanionState[i] = CompanionGathering;
        // The speeds that close the gap between the two centres in half a second.
        c.GatherSpeedX = std::fabs((Hero.X + HeroCentre) - (c.X + CompanionHalfCell)) / 0.5f;
        c.GatherSpeedY = std::fabs((Hero.Y + HeroCentre) - (c.Y + CompanionHalfCell)) / 0.5f;
    }
    AssignFormation(direction);
}

// The first edge the hero's centre has crossed, in the order up, down, left, right.
int CrossedEdge() {
    // The centre lies 32 right of Hero.X and 36 below Hero.Y, hence 0 - 36 here and 576 - 36
    // below. The room tests keep RoomX and RoomY within 0 to 2.
    if (Hero.Y < -36.0f && RoomY != 0) return TransitionUp;
    if (Hero.Y > 540.0f && RoomY != 2) return TransitionDown;
    if (Hero.X < -32.0f && RoomX != 0) return TransitionLeft;
    if (Hero.X > 736.0f && RoomX != 2) return TransitionRight;
    return TransitionNone;
}

void ScrollStep() {
    bool gathered = true;
    for (int i = 0; i < CompanionCount; ++i) gathered = gathered && CompanionState[i] == CompanionCarried;
    if (gathered) {
        switch (RoomTransition) {
        // One room size per second, so the camera and the hero finish their ways together.
        case TransitionRight: CameraVelocity.x = RoomWidth; PlayerCarry.x = PlayerShift; break;
        case TransitionLeft: CameraVelocity.x = -RoomWidth; PlayerCarry.x = PlayerShift; break;
        case TransitionUp: CameraVelocity.y = -RoomHeight; PlayerCarry.y = PlayerShift; break;
        case TransitionDown: CameraVelocity.y = RoomHeight; PlayerCarry.y = PlayerShift; break;
        default: break;
        }
    }
    TransitionScroll.x += elSystem::FrameTime * CameraVelocity.x;
    TransitionScroll.y += elSystem::FrameTime * CameraVelocity.y;
    Hero.X += elSystem::FrameTime * PlayerCarry.x;
    Hero.Y += elSystem::FrameTime * PlayerCarry.y;
    // The last frame may overshoot the room size, so the tests are not for equality.
    if (TransitionScroll.x <= -RoomWidth || TransitionScroll.x >= RoomWidth || TransitionScroll.y <= -RoomHeight ||
        TransitionScroll.y >= RoomHeight) {
        Hero.InputLock = 0;
        TransitionScroll = CameraVelocity = PlayerCarry = Vec2{0, 0};
        RoomTransition = TransitionNone;
        // Removes whatever rounding the scroll left.
        Camera = RoomCamera(RoomX, RoomY);
        SpawnRoomEnemies();
    }
}

}  // namespace

void WorldStep() {
    LoadStage();
    if (RoomTransition == TransitionNone) StartTransition(CrossedEdge());
    if (RoomTransition != TransitionNone) ScrollStep();
    DrawRooms();
    elDraw::FormatText(200, 200, "pi_x=%d", RoomX);
    elDraw::FormatText(200, 250, "pi_y=%d", RoomY);
}

void AssignFormation(int direction) {
    bool vertical = direction == TransitionUp || direction == TransitionDown;
    auto across = [&](int i) { return vertical ? Companions[i].X : Companions[i].Y; };
    int largest = 0, smallest = 0;
    for (int i = 1; i < CompanionCount; ++i) {
        if (across(i) > across(largest)) largest = i;
        if (across(i) < across(smallest)) smallest = i;
    }
    // Columns: largest, middle, smallest coordinate.
    static const int kSlots[5][3] = {
        {0, 0, 0},   // no transition
        {2, 1, 0},   // to the right
        {2, 3, 0},   // to the left
        {1, 0, 3},   // upward
        {1, 2, 3},   // downward
    };
    // Relies on the codes running from 1 to 4; it also keeps the table index in range.
    if (direction < TransitionRight || direction > TransitionDown) return;
    for (int i = 0; i < CompanionCount; ++i) {
        // Going up with X = 100, 300, 200, companion 1 is largest and gets slot 1, companion 2
        // gets 0 and companion 0 gets 3.
        int column = i == largest ? 0 : i == smallest ? 2 : 1;
        FormationSlot[i] = kSlots[direction][column];
    }
}

// Camera, CameraVelocity, RoomX and RoomY are not reset here; they are declared in stage.h.
void ResetWorld() {
    RoomTransition = TransitionNone;
    TransitionScroll = PlayerCarry = Vec2{0, 0};
    PlayerShift = 0;
}
