// The game's start-up and its frame: later calls draw over earlier ones.
#include "game/game.h"
#include "draw/draw.h"
#include "draw/text.h"
#include "game/archer.h"
#include "game/brawler.h"
#include "game/companions.h"
#include "game/dragon.h"
#include "game/items.h"
#include "game/pictures.h"
#include "game/player.h"
#include "game/prowler.h"
#include "game/sentry.h"
#include "game/shots.h"
#include "game/stage.h"
#include "game/world.h"
#include "system/pacing.h"
#include "system/scene.h"
#include "system/shell.h"

// Loads the pictures once, then runs each frame as a fixed chain of calls in which the modules
// both act and draw. The order in GameFrame therefore decides who acts on whose fresh state as
// well as what lies on top. The picture handles are globals filled by GameInit, which must run
// before the first frame. ResetGame returns the modules to their starting state without loading
// the pictures again.
int MapChips, FireballPicture, BorderPicture, ShadowPicture, ItemPicture, BlowPictureVertical,
    BlowPictureSide, ArrowPicture, ArcherPicture, SentryPicture, BrawlerPicture, ProwlerPicture,
    RoarPicture, DragonShadowPicture, DragonHeadPicture, DragonBodyPicture, PlayerPicture,
    CompanionPicture[3], CompanionEffectPicture;
// GameFrame only ever raises this, so the fight goes on after the starting condition has passed,
// until ResetGame.
int DragonActive;

namespace {

// Lowered by ResetGame, so the next frame fills the spawn table again before LoadStageData and
// WorldStep run.
bool g_spawnTableFilled;

// Points at the global that receives the handle, so one loop can fill them all.
struct PictureEntry {
    int* object;
    const char* file;
};

// In load order; from the brawler on, each picture is keyed on its own top-left pixel.
const PictureEntry kPictures[] = {
    {&FireballPicture, "BMP\\boss01\\dragon_fireball.BMP"},
    {&BorderPicture, "BMP\\waku.BMP"},
    {&ShadowPicture, "BMP\\kake.bmp"},
    {&ItemPicture, "BMP\\item.bmp"},
    {&BlowPictureVertical, "BMP\\g_a1.bmp"},
    {&BlowPictureSide, "BMP\\g_a2.bmp"},
    {&ArrowPicture, "bmp\\Ya.bmp"},
    {&ArcherPicture, "bmp\\atya.bmp"},
    {&SentryPicture, "bmp\\tate1.bmp"},
    {&BrawlerPicture, "bmp\\enemy00_00.bmp"},
    {&ProwlerPicture, "bmp\\enemy00_01.bmp"},
    {&RoarPicture, "bmp\\boss01\\sakebi.bmp"},
    {&DragonShadowPicture, "bmp\\boss01\\d_kage.bmp"},
    {&DragonHeadPicture, "bmp\\boss01\\dragon_head.bmp"},
    {&DragonBodyPicture, "bmp\\boss01\\dragon_haba00.bmp"},
    {&PlayerPicture, "BMP\\princess.bmp"},
    {&CompanionPicture[0], "BMP\\damenzu_00.bmp"},
    {&CompanionPicture[1], "BMP\\damenzu_01.bmp"},
    {&CompanionPicture[2], "BMP\\damenzu_02.bmp"},
    {&CompanionEffectPicture, "BMP\\damenzu_ef00.bmp"},
};
// Index of the brawler's entry in kPictures; it must move with it when a picture is added or
// removed before it.
constexpr int kFirstTopLeftKeyed = 9;

// StartTable's entries take a position only, so each of these binds one companion index.
void StartCompanion0(float x, float y) { CompanionStart(0, x, y); }
void StartCompanion1(float x, float y) { CompanionStart(1, x, y); }
void StartCompanion2(float x, float y) { CompanionStart(2, x, y); }

// Takes a window position, so no camera is subtracted. The hero at (100, 100) with offsets 24, 24
// gets a shadow at (124, 160).
void DrawShadow(float x, float y, int dx, int dy) {
    elDraw::Draw(static_cast<int>(x + static_cast<float>(dx)), static_cast<int>(y + 36.0f + static_cast<float>(dy)),
                 ShadowPicture, 0, 0, 48, 16);
}

}  // namespace

void GameInit() {
    elDraw::Screen(elSystem::WindowWidth, elSystem::WindowHeight, 1);
    MapChips = elDraw::LoadObject("BMP\\m_cp.bmp", 2);
    // One drawing surface for each room of the 3 x 3 stage, row i and column j at 3 * i + j: 1 and
    // 2 give 5.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) RoomObject[3 * i + j] = elDraw::CreateObject(RoomWidth, RoomHeight, 2);
    int n = 0;
    for (const PictureEntry& p : kPictures) {
        if (n++ == kFirstTopLeftKeyed) elDraw::KeyTopLeft = 1;
        *p.object = elDraw::LoadObject(p.file, 2);
    }
    DragonLoadPictures();
    // Entry 0 is the hero and companion i is at i + 1.
    StartTable[0] = PlayerStart;
    StartTable[1] = StartCompanion0;
    StartTable[2] = StartCompanion1;
    StartTable[3] = StartCompanion2;
    elSystem::SetFrameRate(75);
    elSystem::Scene = 1;
    elSystem::LastScene = 0;
}

void GameFrame() {
    // A fixed sixtieth of a second, not measured time: every timer in the frame adds this step,
    // whatever the real rate.
    elSystem::FrameTime = 0.016666668f;
    elDraw::Clear();
    if (!g_spawnTableFilled) {
        g_spawnTableFilled = true;
        EnemySpawnTable[0] = BrawlerSpawn;
        EnemySpawnTable[1] = ArcherSpawn;
        EnemySpawnTable[2] = ProwlerSpawn;
        EnemySpawnTable[3] = SentrySpawn;
    }
    LoadStageData();
    WorldStep();
    // Enemies come before the hero and companions, so a blow has already set its hurt flags when
    // those update in the same frame.
    ArchersUpdate();
    SentriesUpdate();
    BrawlersUpdate();
    ProwlersUpdate();
    // Drawn after the enemies but before the companions and hero, so the shadows lie beneath their
    // owners.
    DrawShadow(Hero.X, Hero.Y, 24, 24);
    for (const Companion& c : Companions) DrawShadow(c.X, c.Y, 4, 4);
    CompanionsUpdate();
    PlayerUpdate();
    ItemsUpdate();
    // The fight needs the room whose two coordinates both equal StageData[2], for instance room
    // (2, 2) for a value of 2, and all three companions regrouping. It starts in this same frame.
    if (StageData[2] == RoomX && StageData[2] == RoomY && CompanionState[0] == CompanionRegrouping &&
        CompanionState[1] == CompanionRegrouping && CompanionState[2] == CompanionRegrouping)
        DragonActive = 1;
    if (DragonActive == 1) DragonFrame();
    ShotsUpdate();
    elDraw::FormatText(400, 300, "PCのHP=%d", Hero.HitPoints);
    // Last before the flip, so the border covers whatever reaches the window's edge.
    elDraw::Draw(0, 0, BorderPicture, 0, 0, elSystem::WindowWidth, elSystem::WindowHeight);
    elDraw::Flip();
}

// A module that keeps state between frames needs its reset called here, or the old game leaks into
// the new one.
void ResetGame() {
    g_spawnTableFilled = false;
    DragonActive = 0;
    ResetStage();
    ResetWorld();
    ResetPlayer();
    ResetCompanions();
    ResetBrawlers();
    ResetProwlers();
    ResetArchers();
    ResetSentries();
    ResetItems();
    ResetShots();
    ResetDragon();
}
