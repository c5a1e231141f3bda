// The dragon's fight: wounds, blinking, the fence around the party, the wing
// beats, the entrance, the side steps and the fireballs, and its drawing.
#include "game/dragon.h"

#include "draw/blit.h"
#include "draw/objects.h"
#include "draw/text.h"
#include "game/companions.h"
#include "game/maths.h"
#include "game/pictures.h"
#include "game/player.h"
#include "game/shots.h"
#include "system/pacing.h"

Dragon Boss;

namespace {

constexpr int WingPictureCount = 5;
constexpr int BodyWidth = 600, BodyHeight = 250;
constexpr int HeadCellWidth = 180, HeadCellHeight = 250;
constexpr int StartHitPoints = 12;

// The body's middle from its left edge, where the head leans right of and
// the fireball's aim is measured from.
constexpr float BodyCentre = 300;
// Where a hit on the body counts: the middle of its upper half.
constexpr float HitPointX = 250, HitPointY = 100;
// The head's heights: raised to aim, resting on the body, lowered to spit;
// resting, it sits this far right of the body's left edge.
constexpr float HeadRaised = -96, HeadResting = -46, HeadLowered = -36;
constexpr float HeadRestX = 50;
// The shadow lies on the floor, under the body's middle.
constexpr int ShadowOffsetX = 150, ShadowY = 168;

// The wing pictures after the body's own (object DragonBodyPicture).
const char* const WingPictureFiles[WingPictureCount - 1] = {
    "bmp\\boss01\\dragon_haba01.bmp",
    "bmp\\boss01\\dragon_haba02.bmp",
    "bmp\\boss01\\dragon_haba03.bmp",
    "bmp\\boss01\\dragon_haba04.bmp",
};

// Body x of the side-step target of each side, and head x offsets from the
// body x by aim column.
const float SideTarget[3] = {100, 0, 200};
const float HeadOffset[3] = {150, 210, 270};

bool g_started;
int g_shownPicture;                          // wing picture the body shows
int g_wingObject[WingPictureCount];          // its object numbers, loaded once

float Dt() { return elSystem::FrameTime; }

// Wait t: true once the step timer has run past t.
bool Waited(float t) {
    Boss.StepTimer += Dt();
    return Boss.StepTimer > t;
}

void StartWings(int sequence) {
    Boss.WingSequence = sequence;
    Boss.WingIndex = 0;
}

// The head's velocity at `speed` toward (tx, ty) from (fx, fy).
void HeadToward(float speed, float fx, float fy, float tx, float ty) {
    float a = DirectionToward(tx - fx, ty - fy);
    Boss.HeadVx = speed * Cos(a);
    Boss.HeadVy = speed * Sin(a);
}

void StopHead() { Boss.HeadVx = Boss.HeadVy = 0; }

void TakeHits() {
    for (int i = 0; i < CompanionCount; ++i) {
        if (!CompanionHitTable[i](100, 50, Boss.BodyX + HitPointX, Boss.BodyY + HitPointY, 1, 1)) continue;
        if (Boss.Guarded == 0 && Boss.HurtFlag == 0) {
            Boss.HitPoints -= 1;
            Boss.HurtFlag = 1;
            Boss.HurtTime = 2.0f;
            return;
        }
    }
}

void RunBlink() {
    if (Boss.HurtFlag != 1) return;
    Boss.BlinkTimer += Dt();
    Boss.HurtTime -= Dt();
    if (Boss.BlinkTimer > 0.1f) {
        Boss.BlinkTimer = 0;
        Boss.Blink = Boss.Blink ? 0 : 1;
    }
    if (Boss.HurtTime < 0) {
        Boss.HurtFlag = 0;
        Boss.Blink = 0;
    }
}

// The party stays in the lower part of the room while the fight runs.
void Confine() {
    for (int i = 0; i < CompanionCount; ++i)
        if (Companions[i].Y < 101 && CompanionState[i] == CompanionFlying) CompanionState[i] = CompanionLanded;
    for (int i = 0; i < CompanionCount; ++i)
        if (Companions[i].Y < 200 && CompanionState[i] != CompanionFlying) Companions[i].Y = 200;
    if (Hero.Y < 200) Hero.Y = 200;
    if (Hero.X < -24) Hero.X = -24;
    if (Hero.X > 728) Hero.X = 728;
    if (Hero.Y > 528) Hero.Y = 528;
}

void Move() {
    Boss.BodyX += Boss.BodyVx * Dt();
    Boss.BodyY += Boss.BodyVy * Dt();
    Boss.HeadX += Boss.HeadVx * Dt();
    Boss.HeadY += Boss.HeadVy * Dt();
}

// Entries are wing pictures; the codes at the end of each sequence say
// what follows its last picture.
constexpr int WingsRestart = 90, WingsHold = 91, WingsEnd = 92;
const int WingSequences[3][5] = {
    {0, 1, 2, 1, WingsRestart},   // flapping
    {3, 3, 4, 4, WingsHold},      // opening
    {4, 4, 3, 3, WingsEnd},       // closing
};

void BeatWings() {
    if (Boss.WingSequence == WingsNone) {
        Boss.WingIndex = 0;
        g_shownPicture = 0;
        return;
    }
    Boss.WingTimer += Dt();
    if (Boss.WingTimer < 0.25f) return;
    Boss.WingTimer = 0;
    Boss.WingIndex += 1;
    const int* sequence = WingSequences[Boss.WingSequence - 1];
    int entry = sequence[Boss.WingIndex];
    if (entry == WingsRestart) Boss.WingIndex = 0;
    if (entry == WingsHold) Boss.WingIndex -= 1;
    if (entry == WingsEnd) {
        Boss.WingIndex = 0;
        Boss.WingSequence = WingsNone;
    }
    g_shownPicture = Boss.WingSequence == WingsNone ? 0 : sequence[Boss.WingIndex];
}

// The steps of a phase are tested in order, here and in SideStep and
// Fireball: a step that sets the next one lets it run in the same frame.
void Entrance() {
    Dragon& d = Boss;
    if (d.Phase == DragonEntrance && d.Step == 0 && d.BodyY > -10) {
        d.BodyY = -10;
        d.HeadY = -56;
        d.BodyVx = d.BodyVy = 0;
        StopHead();
        d.Step = 1;
    }
    if (d.Phase == DragonEntrance && d.Step == 1 && Waited(2.0f)) {
        d.HeadColumn = 0;
        d.Step = 2;
        d.StepTimer = 0;
        d.BodyY = 0;
        d.HeadY = HeadResting;
        d.WingSequence = WingsNone;
    }
    if (d.Phase == DragonEntrance && d.Step == 2 && Waited(1.0f)) {
        d.HeadVy = -20;
        if (d.HeadY < HeadRaised) {
            d.Step = 3;
            d.StepTimer = 0;
        }
    }
    if (d.Phase == DragonEntrance && d.Step == 3) {
        d.HeadVy = 80;
        if (d.HeadY > HeadLowered) {
            d.HeadY = HeadLowered;
            d.HeadVy = 0;
            d.HeadColumn = 2;
            d.Step = 4;
        }
    }
    if (d.Phase == DragonEntrance && d.Step == 4 && Waited(3.0f)) {
        d.HeadColumn = 1;
        d.StepTimer = 0;
        d.Step = 5;
    }
    if (d.Phase == DragonEntrance && d.Step == 5) {
        d.HeadVy = -30;
        if (d.HeadY < HeadResting) {
            d.HeadY = HeadResting;
            d.HeadVy = 0;
            d.Step = 0;
            d.Phase = DragonSideStep;
            Hero.InputLock = 0;
        }
    }
}

// The next side: toward the hero's half of the room from the centre, back
// to the centre otherwise.
void ChooseSide() {
    Dragon& d = Boss;
    if (d.Side == 0) {
        if (Hero.X + HeroCentre > 399) {
            d.Side = 2;
            d.SideSpeed = 60;
        } else {
            d.Side = 1;
            d.SideSpeed = -60;
        }
    } else {
        d.SideSpeed = d.Side == 1 ? 60.0f : -60.0f;
        d.Side = 0;
    }
}

void SideStep() {
    Dragon& d = Boss;
    if (d.Phase != DragonSideStep) return;
    if (d.Step == 0 && Waited(1.0f)) {
        d.StepTimer = 0;
        d.Step = 1;
    }
    if (d.Step == 1) {
        d.Guarded = 1;
        d.BodyY = -10;
        StartWings(WingsFlapping);
        d.Step = 2;
        ChooseSide();
    }
    if (d.Step == 2) {
        d.BodyVy = -15;
        if (d.BodyY < -20) {
            d.BodyY = -20;
            d.BodyVy = 0;
            d.Step = 3;
        }
    }
    if (d.Step == 3) {
        d.BodyVx = d.SideSpeed;
        float t = SideTarget[d.Side];
        if (d.BodyX - 1 < t && t < d.BodyX + 1) {
            d.BodyVx = 0;
            d.BodyX = t;
            d.Step = 4;
        }
    }
    if (d.Step == 4) {
        d.BodyVy = 15;
        if (d.BodyY > -10) {
            d.BodyY = 0;
            d.BodyVy = 0;
            d.WingSequence = WingsNone;
            d.Guarded = 0;
            d.Step = 5;
        }
    }
    if (d.Step == 5 && Waited(1.0f)) {
        d.StepTimer = 0;
        d.Step = 0;
        d.Phase = DragonFireball;
    }
    // The head rides on the body through the whole side step.
    d.HeadX = d.BodyX + HeadRestX;
    d.HeadY = d.BodyY + HeadResting;
}

// Where the head leans to spit at the aim point: 2 right, 1 middle, 0 left.
int AimColumnTo(float aimX, float aimY) {
    float dx = (Boss.BodyX + BodyCentre) - (aimX + HeroCentre), dy = Boss.BodyY - (aimY + HeroCentre);
    if (dx == 0.0f) dx = 0.00000001f;
    float a = Atan(dy / dx);
    if (a < 0) a += Pi;
    if (a >= 0 && a < 3 * Pi / 8) return 2;
    if (a >= 3 * Pi / 8 && a < 1.963495f) return 1;
    return 0;
}

// Phases 2 and 3; the long one aims for 3 s and does not count a round.
void Fireball(int phase) {
    Dragon& d = Boss;
    if (d.Phase != phase) return;
    bool longAim = phase == DragonLongFireball;
    if (d.Step == 0) {
        HeadToward(30, d.HeadX + 90, d.HeadY, d.BodyX + BodyCentre, d.BodyY + HeadRaised);
        StartWings(WingsOpening);
        d.AimX = Hero.X;
        d.AimY = Hero.Y;
        d.Step = 1;
    }
    if (d.Step == 1 && d.HeadY < HeadRaised) {
        d.HeadY = HeadRaised;
        d.HeadX = d.BodyX + 210;
        d.HeadColumn = 0;
        StopHead();
        d.Step = 2;
    }
    if (d.Step == 2 && Waited(longAim ? 3.0f : 1.0f)) {
        d.AimColumn = AimColumnTo(d.AimX, d.AimY);
        HeadToward(300, d.HeadX, d.HeadY, d.BodyX + HeadOffset[d.AimColumn], HeadLowered);
        d.StepTimer = 0;
        StartWings(WingsClosing);
        d.Step = 3;
    }
    if (d.Step == 3 && d.HeadY > HeadLowered) {
        d.HeadY = HeadLowered;
        d.HeadX = d.BodyX + HeadOffset[d.AimColumn];
        d.HeadColumn = 2;
        StopHead();
        d.Step = 4;
        ShotFire(d.HeadX + 60, d.HeadY + 250, ShotFireball, d.AimX, d.AimY);
    }
    if (d.Step == 4 && Waited(1.0f)) {
        HeadToward(30, d.HeadX, d.HeadY, d.BodyX + HeadRestX, HeadResting);
        d.StepTimer = 0;
        d.Step = 5;
    }
    if (d.Step == 5 && d.HeadY < HeadResting) {
        if (longAim) {
            d.Phase = DragonSideStep;
        } else {
            if (d.FireballRounds < 2) {
                d.Phase = DragonSideStep;
                d.FireballRounds += 1;
            } else {
                d.Phase = DragonLongFireball;
                d.FireballRounds = 0;
            }
            d.HeadX = d.BodyX + HeadRestX;
            d.HeadY = HeadResting;
        }
        d.HeadColumn = 1;
        d.Step = 0;
    }
}

void Draw() {
    const Dragon& d = Boss;
    int bodyX = static_cast<int>(d.BodyX), bodyY = static_cast<int>(d.BodyY);
    int headX = static_cast<int>(d.HeadX), headY = static_cast<int>(d.HeadY);
    elDraw::Draw(bodyX + ShadowOffsetX, ShadowY, DragonShadowPicture, 0, 0, 260, 80);
    if (d.Blink != 1) {
        elDraw::Draw(bodyX, bodyY, g_wingObject[g_shownPicture], 0, 0, BodyWidth, BodyHeight);
        int left = d.HeadColumn * HeadCellWidth, top = d.HeadRow * HeadCellHeight;
        elDraw::Draw(headX, headY - 50, DragonHeadPicture, left, top, left + HeadCellWidth, top + HeadCellHeight);
    }
    if (d.Phase == DragonEntrance && d.Step == 4) elDraw::Draw(headX + 10, headY + 150, RoarPicture, 0, 0, 160, 80);
    elDraw::FormatText(200, 290, "ドラゴンのHP=%d", d.HitPoints);
}

}  // namespace

void DragonFrame() {
    DragonStart();
    DragonUpdate();
}

void DragonStart() {
    if (g_started) return;
    g_started = true;
    Dragon& d = Boss;
    d.WingIndex = 0;
    d.HeadColumn = 1;
    d.HeadRow = 0;
    d.HeadX = 150;
    d.HeadY = -296;
    d.BodyX = 100;
    d.BodyY = -250;
    d.BodyVx = 0;
    d.BodyVy = 40;
    d.HeadVx = 0;
    d.HeadVy = 40;
    d.Phase = DragonEntrance;
    d.Step = 0;
    d.WingSequence = WingsFlapping;
    d.HitPoints = StartHitPoints;
    d.StepTimer = 0;
    Hero.InputLock = 1;
}

void DragonUpdate() {
    TakeHits();
    RunBlink();
    Confine();
    Move();
    BeatWings();
    Boss.HeadRow = Boss.HeadX > Boss.BodyX + BodyCentre ? 1 : 0;
    Entrance();
    SideStep();
    Fireball(DragonFireball);
    Fireball(DragonLongFireball);
    Draw();
}

int DragonWingPicture() { return g_shownPicture; }

void DragonLoadPictures() {
    g_wingObject[0] = DragonBodyPicture;
    for (int n = 1; n < WingPictureCount; ++n) g_wingObject[n] = elDraw::LoadObject(WingPictureFiles[n - 1], 2);
}

void ResetDragon() {
    Boss = Dragon{};
    g_started = false;
    g_shownPicture = 0;
    for (int& object : g_wingObject) object = 0;
}
