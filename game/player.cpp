// The hero's record, its walking, swing, knock-back and death, and the swing's
// reach that the companions ask about.
#include "game/player.h"

#include "draw/blit.h"
#include "draw/text.h"
#include "game/companions.h"
#include "game/maths.h"
#include "game/pictures.h"
#include "game/stage.h"
#include "system/input.h"
#include "system/key_codes.h"
#include "system/pacing.h"

// Runs the hero as one shared record that each frame passes through PlayerUpdate: keys are polled,
// walls probed, and one of three branches (dying, steered, knocked back) moves it and picks the
// picture, which is drawn last. Hit points decide first, then Control. The branches share
// AnimationTimer and Step, so whatever starts a new motion has to reset them. PlayerSwingHit only
// reads the record, to tell others what the swing reaches.
Player Hero;

namespace {

constexpr float WalkSpeed = 100.0f;
constexpr int PlayerCell = 96;

bool AnyArrowIs(int state) {
    return Hero.KeyUp == state || Hero.KeyDown == state || Hero.KeyLeft == state ||
           Hero.KeyRight == state;
}

// Wider than "held": the frames in which an arrow has just gone down or come up count too, so
// Animate uses the walking pictures there as well.
bool AnyArrowDown() {
    using elSystem::KeyIsUp;
    return Hero.KeyUp != KeyIsUp || Hero.KeyDown != KeyIsUp || Hero.KeyLeft != KeyIsUp || Hero.KeyRight != KeyIsUp;
}

void PollKeys() {
    elSystem::PollKey(elSystem::VK_UP, &Hero.KeyUp);
    elSystem::PollKey(elSystem::VK_DOWN, &Hero.KeyDown);
    elSystem::PollKey(elSystem::VK_LEFT, &Hero.KeyLeft);
    elSystem::PollKey(elSystem::VK_RIGHT, &Hero.KeyRight);
    elSystem::PollKey('V', &Hero.KeyV);
    elSystem::PollKey('C', &Hero.KeyC);
}

// Each axis is refused on its own, so the hero slides along a wall.
void MoveAlong(float a, const WallFlags& walls) {
    // Window y grows downwards, so a positive sine moves the hero down and is checked against
    // Bottom.
    float c = Cos(a), s = Sin(a);
    if ((c > 0 && !walls.Right) || (c < 0 && !walls.Left)) Hero.X += c * elSystem::FrameTime * WalkSpeed;
    if ((s > 0 && !walls.Bottom) || (s < 0 && !walls.Top)) Hero.Y += s * elSystem::FrameTime * WalkSpeed;
}

// The animation timer's tick: true when `period` has been exceeded.
bool AnimationTick(float period) {
    Hero.AnimationTimer += elSystem::FrameTime;
    if (Hero.AnimationTimer > period) {
        // The excess is dropped, not carried over: with 0.25 s frames and a period of 0.3, the
        // tick comes at 0.5 and counting restarts from 0.
        Hero.AnimationTimer = 0;
        return true;
    }
    return false;
}

struct Heading {
    int Code;
    float Degrees;
    int Facing;
};

// Codes are sums of the held arrows' values: Up 1 and Right 10 make 11, heading 315. Opposite
// arrows, such as 1010, have no row.
const Heading HeadingTable[] = {
    {1, 270, FacingUp},          {10, 0, FacingRight},       {11, 315, FacingUpRight},
    {100, 90, FacingDown},       {110, 45, FacingDownRight}, {1000, 180, FacingLeft},
    {1001, 225, FacingUpLeft},   {1100, 135, FacingDownLeft},
};

void Walk(const WallFlags& walls) {
    Hero.DirectionCode = 0;
    if (Hero.KeyRight == elSystem::KeyIsHeld) Hero.DirectionCode += 10;
    if (Hero.KeyLeft == elSystem::KeyIsHeld) Hero.DirectionCode += 1000;
    if (Hero.KeyUp == elSystem::KeyIsHeld) Hero.DirectionCode += 1;
    if (Hero.KeyDown == elSystem::KeyIsHeld) Hero.DirectionCode += 100;

    // NoHeading, 400, lies above every angle in the table, so a code without a row leaves the hero
    // standing with its old facing.
    Hero.Heading = NoHeading;
    for (const Heading& h : HeadingTable) {
        if (h.Code == Hero.DirectionCode) {
            Hero.Heading = h.Degrees;
            Hero.Facing = h.Facing;
        }
    }
    // While InputLock is set the keys are not polled and keep their last state; without this test
    // an arrow held at that moment would go on moving the hero.
    if (Hero.DirectionCode != 0 && Hero.Heading < NoHeading && Hero.InputLock == 0)
        MoveAlong(DegreesToRadians(Hero.Heading), walls);
}

void Animate() {
    if (Hero.Swinging) {
        // Steps 0 to 2 show columns 6 to 8, each for just over 0.2 s; reaching step 3 ends the
        // swing.
        Hero.Frame = Hero.Step + 6;
        if (AnimationTick(0.2f)) {
            Hero.Step += 1;
            if (Hero.Step == 3) {
                Hero.Swinging = 0;
                Hero.Step = 0;
            }
        }
    } else if (AnyArrowDown()) {
        if (AnimationTick(0.3f)) {
            Hero.Step += Hero.StepIncrement;
            // Turns round at both ends: from step 0 with increment 1 the steps run 1, 2, 3, 2, 1,
            // 0, 1.
            if (Hero.Step >= 3 || Hero.Step <= 0) Hero.StepIncrement = -Hero.StepIncrement;
        }
        Hero.Frame = WalkColumn(Hero.Step);
    } else {
        if (AnimationTick(0.3f)) {
            Hero.Step += 1;
            if (Hero.Step > 1) Hero.Step = 0;
        }
        Hero.Frame = Hero.Step;
    }
}

void NormalBranch(const WallFlags& walls) {
    if (Hero.KeyV == elSystem::KeyWentDown) {
        for (int i = 0; i < CompanionCount; ++i)
            if (CompanionState[i] == CompanionFollowing || CompanionState[i] == CompanionWaiting)
                CompanionCall(i);
    }
    if (Hero.KeyC == elSystem::KeyWentDown && Hero.Swinging == 0) {
        Hero.Swinging = 1;
        Hero.AnimationTimer = 0;
        Hero.Step = 0;
    }
    // No walking during a swing, so the facing that selects the reach in SwingTable stays fixed.
    if (Hero.Swinging == 0) Walk(walls);
    if (AnyArrowIs(elSystem::KeyWentDown) || AnyArrowIs(elSystem::KeyWentUp)) {
        Hero.Step = 0;
        Hero.StepIncrement = 1;
    }
    Animate();

    if (Hero.InvulnerabilityTime > 0) {
        Hero.InvulnerabilityTime -= elSystem::FrameTime;
        // Flips every 0.1 s: 0.55 s left gives 5 and Blink 1 (hidden), 0.45 gives 4 and Blink 0. A
        // remainder just below zero gives 0 or a negative value, which still draws.
        Hero.Blink = static_cast<int>(Hero.InvulnerabilityTime * 10) % 2;
    } else {
        Hero.Blink = 0;
        Hero.HitFlag = 0;
    }
}

void KnockBackBranch(const WallFlags& walls) {
    if (AnimationTick(0.5f)) Hero.Control = 1;
    Hero.Frame = 11;
    Hero.Facing = FacingFromAngle(Hero.KnockBackAngle, Hero.Facing);
    // The angle points to where the blow came from, so adding Pi pushes the hero away while it
    // faces the blow. At walking speed for half a second that is about 50 pixels, less if a wall
    // or these bounds stop it.
    if (Hero.X > -8 && Hero.X < 712 && Hero.Y > -10 && Hero.Y < 514)
        MoveAlong(Hero.KnockBackAngle + Pi, walls);
}

void DyingBranch() {
    // The blink of the last blow would otherwise hide the whole death.
    Hero.Blink = 0;
    Hero.DeathTime += elSystem::FrameTime;
    if (Hero.DeathTime < 1) {
        if (AnimationTick(0.3f)) {
            Hero.Step += 1;
            if (Hero.Step > 1) Hero.Step = 0;
        }
        Hero.Frame = Hero.Step;
        Hero.Facing = FacingDying;
    } else if (Hero.DeathTime < 11) {
        if (AnimationTick(0.3f)) {
            Hero.Step += 1;
            // Step 4 falls back to 2, so the columns climb to 5 and then alternate between 4 and
            // 5.
            if (Hero.Step > 3) Hero.Step -= 2;
        }
        Hero.Frame = Hero.Step + 2;
    } else {
        elDraw::FormatText(400, 350, "GAME_OVER");
    }
}

// Each box is a centre offset (X, Y) followed by half its width and height (Ex, Ey), as InBox adds
// them to half the target's body.
struct SwingReach {
    int SweetX, SweetY;
    int BoxAX, BoxAY, BoxAEx, BoxAEy;
    bool HasBoxB;
    int BoxBX, BoxBY, BoxBEx, BoxBEy;
};

// Per facing: the sweet spot and the boxes, relative to the hero's centre.
const SwingReach SwingTable[8] = {
    {-36, 0, -36, 12, 12, 36, false, 0, 0, 0, 0},
    {0, 36, 12, 36, 36, 12, false, 0, 0, 0, 0},
    {36, 0, 36, -12, 12, 36, false, 0, 0, 0, 0},
    {0, -36, -12, -36, 36, 12, false, 0, 0, 0, 0},
    {-36, 36, -36, 24, 12, 24, true, -12, 36, 12, 12},
    {36, 36, 36, 24, 12, 24, true, 12, 36, 12, 12},
    {-36, -36, -24, -36, 24, 12, true, -36, -12, 12, 12},
    {36, -36, 24, -36, 24, 12, true, 36, -12, 12, 12},
};

// Boxes overlap when the centres are closer than the summed half sizes on both axes; touching
// edges do not count. Facing right, box A against a body 40 wide needs the target's centre between
// 4 and 68 pixels to the right.
bool InBox(float px, float py, int ox, int oy, int ex, int ey, int tx, int ty, int bw, int bh) {
    return Fabs(px + ox - tx) < bw / 2 + ex && Fabs(py + oy - ty) < bh / 2 + ey;
}

}  // namespace

int WalkColumn(int step) {
    static const int walk[4] = {2, 3, 4, 5};
    // A step past either end of the ping-pong (possible after a swing cut a
    // walk short) shows the nearest walking picture rather than reading off the table.
    if (step < 0) step = 0;
    if (step > 3) step = 3;
    return walk[step];
}

std::int32_t WindowAttribute(float px, float py, int dx, int dy) {
    // From window to stage pixels, then to 8-pixel cells: px 100.7 with Camera.x 0 and dx 24 gives
    // 84 + 24 = 108, column 13. Outside the stage AttributeAt answers 1, which counts as a wall.
    int column = (static_cast<int>(px + Camera.x - 16) + dx) / 8;
    int row = (static_cast<int>(py + Camera.y - 12) + dy) / 8;
    return AttributeAt(column, row);
}

// The ranges share their ends and the later test wins: 2 gives left, -1 gives up. Upward is
// covered from both sides, as -1.57 and as 4.71.
int FacingFromAngle(float a, int facing) {
    if (-1 <= a && a <= 0.5f) facing = FacingRight;
    if (0.5f <= a && a <= 2) facing = FacingDown;
    if (2 <= a && a <= 4) facing = FacingLeft;
    if (a >= 4 || a <= -1) facing = FacingUp;
    return facing;
}

void PlayerStart(float x, float y) {
    // Camera must already hold the start room's position, since the hero is stored relative to it.
    Hero.X = x - 24 - Camera.x;
    Hero.Y = y - 24 - Camera.y;
    Hero.Step = 0;
    Hero.Facing = FacingDown;
    Hero.StepIncrement = 1;
    Hero.AnimationTimer = 0;
    Hero.DeathTime = 0;
    Hero.Control = 1;
}

WallFlags FootBoxWalls(float x, float y, int left, int top) {
    WallFlags walls{};
    // Probes start 4 pixels in from the corners, so a wall beside the box is not taken for one
    // above or below. For the hero's box at (24, 48), x runs from 28 to 68.
    for (int dx = left + 4; dx <= left + 44; dx += 8) {
        if (WindowAttribute(x, y, dx, top) != 0) walls.Top = true;
        if (WindowAttribute(x, y, dx, top + 24) != 0) walls.Bottom = true;
    }
    for (int dy = top + 4; dy <= top + 20; dy += 8) {
        if (WindowAttribute(x, y, left, dy) != 0) walls.Left = true;
        if (WindowAttribute(x, y, left + 48, dy) != 0) walls.Right = true;
    }
    return walls;
}

WallFlags PlayerWallFlags() { return FootBoxWalls(Hero.X, Hero.Y, 24, 48); }

void PlayerUpdate() {
    if (Hero.InputLock == 0) PollKeys();
    WallFlags walls = PlayerWallFlags();
    if (Hero.HitPoints <= 0)
        DyingBranch();
    else if (Hero.Control == 1)
        NormalBranch(walls);
    else
        KnockBackBranch(walls);

    // Blinking hides the hero only while it is steered; a knock-back is drawn in full.
    if (!(Hero.Blink == 1 && Hero.Control == 1)) {
        int left = Hero.Frame * PlayerCell, top = Hero.Facing * PlayerCell;
        elDraw::Draw(static_cast<int>(Hero.X), static_cast<int>(Hero.Y), PlayerPicture, left, top,
                     left + PlayerCell, top + PlayerCell);
    }
}

int PlayerSwingHit(int x, int y, int w, int h, int bw, int bh, int* facing) {
    *facing = Hero.Facing;
    // Only the swing's last step hits. The facing test also keeps FacingDying, 8, from reading
    // past SwingTable.
    if (Hero.Swinging != 1 || Hero.Step != 2 || Hero.Facing < 0 || Hero.Facing > 7) return 0;
    const SwingReach& reach = SwingTable[Hero.Facing];
    float px = Hero.X + HeroCentre, py = Hero.Y + HeroCentre;
    int tx = x + w / 2, ty = y + h / 2;
    // Tested before the boxes, so a target within both counts as 2. For h 48 the radius is 28
    // pixels; bw and bh play no part.
    if (Distance(px + reach.SweetX - tx, py + reach.SweetY - ty) < h / 2 + 4) return 2;
    if (InBox(px, py, reach.BoxAX, reach.BoxAY, reach.BoxAEx, reach.BoxAEy, tx, ty, bw, bh)) return 1;
    if (reach.HasBoxB &&
        InBox(px, py, reach.BoxBX, reach.BoxBY, reach.BoxBEx, reach.BoxBEy, tx, ty, bw, bh))
        return 1;
    return 0;
}

// Zeroes HitPoints and Control as well; LoadStage and PlayerStart set them again.
void ResetPlayer() { Hero = Player{}; }
