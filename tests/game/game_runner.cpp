// The headless game run in process, and the stage files tests write.
#include "game_runner.h"
#include <fstream>
#include "game/game.h"
#include "platform/types.h"
#include "system/shell.h"

// Plays the whole game in process on state reset beforehand, with the test's keys and frame hook
// handed over through the session before WinMain runs. StageFiles writes the stage as text files
// in the current directory, so Write comes before RunGame.
int RunGame(const GameRun& run) {
    ResetGame();
    runner::Session session;
    session.options.headless = true;
    session.options.frames = run.frames;
    session.options.seed = run.seed;
    session.options.screenshotFile = run.screenshot;
    session.keys = run.keys;
    session.afterFrame = run.afterFrame;
    std::string error;
    if (!runner::Start(&session, &error)) return 0;
    WinMain(1, 0, "", plat::SW_SHOWDEFAULT);
    return runner::Finish();
}

// Three by three rooms, each 72 rows of 96 cells.
StageFiles::StageFiles() : tiles(216 * 288, 0), attributes(216 * 288, 0), spawns(216 * 288, 0) {}

namespace {
void WriteLayer(const char* name, const std::vector<std::int32_t>& cells) {
    std::ofstream out(name);
    for (int r = 0; r < 216; ++r) {
        // Row by row: row 1, column 2 is cell 290.
        for (int c = 0; c < 288; ++c) out << cells[static_cast<std::size_t>(r) * 288 + c] << (c + 1 < 288 ? ' ' : '\n');
    }
}
}  // namespace

void StageFiles::Write() const {
    // A layer switched off leaves any file already there untouched.
    if (writeTiles) WriteLayer("map01_data.txt", tiles);
    if (writeAttributes) WriteLayer("map01_zk.txt", attributes);
    if (writeSpawns) WriteLayer("map01_teki.txt", spawns);
    if (writeData) std::ofstream("stagedata.txt") << data[0] << ' ' << data[1] << ' ' << data[2] << ' ' << data[3] << '\n';
}
