#include "game/trace.h"
#include "game/companions.h"
#include "game/player.h"
#include "game/stage.h"
#include "game/world.h"

namespace {

// %.9g gives back the exact 32-bit float when read.
void Float(std::FILE* f, const char* name, float v) { std::fprintf(f, "\"%s\":%.9g", name, static_cast<double>(v)); }
void Int(std::FILE* f, const char* name, long v) { std::fprintf(f, "\"%s\":%ld", name, v); }
void Sep(std::FILE* f) { std::fputc(',', f); }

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

}  // namespace

void WriteGameState(std::FILE* f, int frame) {
    std::fputc('{', f);
    Int(f, "frame", frame); Sep(f);
    std::fprintf(f, "\"room\":[%d,%d],", RoomX, RoomY);
    std::fprintf(f, "\"camera\":[%.9g,%.9g],", static_cast<double>(Camera.x), static_cast<double>(Camera.y));
    Int(f, "roomTransition", RoomTransition); Sep(f);
    WritePlayer(f); Sep(f);
    WriteCompanions(f);
    std::fputs("}\n", f);
}
