// The game's records written as one JSON line.
#include "game/trace.h"
#include "game/archer.h"
#include "game/brawler.h"
#include "game/companions.h"
#include "game/dragon.h"
#include "game/game.h"
#include "game/items.h"
#include "game/player.h"
#include "game/prowler.h"
#include "game/sentry.h"
#include "game/shots.h"
#include "game/stage.h"
#include "game/world.h"

namespace {

// %.9g gives back the exact 32-bit float when read.
void Float(std::FILE* f, const char* name, float v) { std::fprintf(f, "\"%s\":%.9g", name, static_cast<double>(v)); }
// Callers' values convert to long to match %ld, so a bool prints as 0 or 1.
void Int(std::FILE* f, const char* name, long v) { std::fprintf(f, "\"%s\":%ld", name, v); }
// Callers place the commas themselves. JSON allows none after the last field, so the last write in
// an object has no Sep behind it.
void Sep(std::FILE* f) { std::fputc(',', f); }

// Writes a key with its object, not a whole document; WriteGameState supplies the outer braces and
// the comma that follows.
void WritePlayer(std::FILE* f) {
    const Player& p = Hero;
    std::fputs("\"player\":{", f);
    Int(f, "hp", p.HitPoints); Sep(f);
    Float(f, "x", p.X); Sep(f);
    Float(f, "y", p.Y); Sep(f);
    Float(f, "heading", p.Heading); Sep(f);
    Int(f, "facing", p.Facing); Sep(f);
    Int(f, "frame", p.Frame); Sep(f);
    Int(f, "step", p.Step); Sep(f);
    Int(f, "swinging", p.Swinging); Sep(f);
    Int(f, "inputLock", p.InputLock); Sep(f);
    Int(f, "control", p.Control); Sep(f);
    Int(f, "invulnerable", p.HitFlag); Sep(f);
    Float(f, "deathTime", p.DeathTime);
    std::fputc('}', f);
}

// Every companion is written, so the place in the array is its index. State and slot come from
// CompanionState and FormationSlot, which run parallel to Companions.
void WriteCompanions(std::FILE* f) {
    std::fputs("\"companions\":[", f);
    for (int i = 0; i < CompanionCount; ++i) {
        const Companion& c = Companions[i];
        if (i) Sep(f);
        std::fputc('{', f);
        Int(f, "state", CompanionState[i]); Sep(f);
        Float(f, "x", c.X); Sep(f);
        Float(f, "y", c.Y); Sep(f);
        Int(f, "slot", FormationSlot[i]); Sep(f);
        Int(f, "boosted", c.Boosted); Sep(f);
        Int(f, "hurtStep", c.HurtStep); Sep(f);
        Float(f, "flightDistance", c.FlightDistance);
        std::fputc('}', f);
    }
    std::fputc(']', f);
}

// The records of a kind whose state is not 0; `extra` adds the kind's own fields.
template <class Record, class Extra>
void WriteEnemies(std::FILE* f, const char* name, const Record (&records)[EnemySlots], Extra extra) {
    std::fprintf(f, "\"%s\":[", name);
    // Unused records are skipped, so i cannot tell whether a comma is due. With slots 2 and 5 in
    // use, 2 goes out bare and 5 after a comma.
    bool first = true;
    for (int i = 0; i < EnemySlots; ++i) {
        const Record& e = records[i];
        if (e.State == 0) continue;
        if (!first) Sep(f);
        first = false;
        std::fputc('{', f);
        // The skipped records leave no gap in the JSON array, so the slot number has to be written
        // out.
        Int(f, "index", i); Sep(f);
        Int(f, "state", e.State); Sep(f);
        Float(f, "x", e.X); Sep(f);
        Float(f, "y", e.Y); Sep(f);
        Int(f, "frame", e.Frame); Sep(f);
        // No Sep here: extra writes its own leading comma, so a kind that adds nothing still gives
        // valid JSON.
        Int(f, "direction", e.Direction);
        extra(e);
        std::fputc('}', f);
    }
    std::fputc(']', f);
}

void WriteEnemyKinds(std::FILE* f) {
    // This one lambda serves the prowlers too, so a Prowler must be, or convert to, a Brawler.
    auto mode = [f](const Brawler& e) { Sep(f); Int(f, "mode", e.Mode); };
    WriteEnemies(f, "brawlers", Brawlers, mode); Sep(f);
    WriteEnemies(f, "prowlers", Prowlers, mode); Sep(f);
    WriteEnemies(f, "archers", Archers, [f](const Archer& e) { Sep(f); Int(f, "alert", e.Alert); }); Sep(f);
    WriteEnemies(f, "sentries", Sentries, [](const Sentry&) {});
}

void WriteItemsAndShots(std::FILE* f) {
    std::fputs("\"items\":[", f);
    bool first = true;
    for (int i = 0; i < ItemSlots; ++i) {
        const Item& item = Items[i];
        if (!item.Active) continue;
        // 17 significant digits bring any double back exactly; the shots below are cast from
        // float, for which 9 are enough.
        std::fprintf(f, "%s{\"index\":%d,\"x\":%.17g,\"y\":%.17g,\"kind\":%d}", first ? "" : ",", i, item.X,
                     item.Y, item.Kind);
        first = false;
    }
    std::fputs("],\"shots\":[", f);
    // The flag is shared by both arrays; without this reset the first shot would follow a stray
    // comma whenever an item was written.
    first = true;
    for (int i = 0; i < ShotSlots; ++i) {
        const Shot& shot = Shots[i];
        if (!shot.Active) continue;
        std::fprintf(f, "%s{\"index\":%d,\"type\":%d,\"x\":%.9g,\"y\":%.9g,\"angle\":%d}", first ? "" : ",", i,
                     shot.Type, static_cast<double>(shot.X), static_cast<double>(shot.Y), shot.Angle);
        first = false;
    }
    std::fputc(']', f);
}

// Written even when the dragon is not active, so a reader has to look at "active" before using the
// other fields.
void WriteDragon(std::FILE* f) {
    const Dragon& d = Boss;
    std::fputs("\"dragon\":{", f);
    Int(f, "active", DragonActive); Sep(f);
    Int(f, "hp", d.HitPoints); Sep(f);
    Int(f, "phase", d.Phase); Sep(f);
    Int(f, "step", d.Step); Sep(f);
    Float(f, "bodyX", d.BodyX); Sep(f);
    Float(f, "bodyY", d.BodyY); Sep(f);
    Float(f, "headX", d.HeadX); Sep(f);
    Float(f, "headY", d.HeadY);
    std::fputc('}', f);
}

}  // namespace

// Each helper writes one or more keyed members without a comma at either end; the Sep calls here
// join them. The newline ends the record, so repeated calls give one JSON object per line.
void WriteGameState(std::FILE* f, int frame) {
    std::fputc('{', f);
    Int(f, "frame", frame); Sep(f);
    std::fprintf(f, "\"room\":[%d,%d],", RoomX, RoomY);
    std::fprintf(f, "\"camera\":[%.9g,%.9g],", static_cast<double>(Camera.x), static_cast<double>(Camera.y));
    Int(f, "roomTransition", RoomTransition); Sep(f);
    WritePlayer(f); Sep(f);
    WriteCompanions(f); Sep(f);
    WriteEnemyKinds(f); Sep(f);
    WriteItemsAndShots(f); Sep(f);
    WriteDragon(f);
    std::fputs("}\n", f);
}
