// Records the replay's key script: the bot of bot.h plays the generated stage
// from the start room to the boss room. A run that fails (the party dies,
// the bot gets stuck) is tried again with other random nudges. The script
// ends the game with Esc.
//
// usage: replay_recorder BUILD_DIR OUTPUT [ATTEMPTS]
#include <sys/wait.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <vector>
#include "bot.h"
#include "replay_setup.h"

namespace {

using namespace bot;

// The rooms from the start to the boss room.
const std::vector<Room> kRoute = {{0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}};

bool WriteScript(const char* path, const std::vector<runner::KeyEvent>& keys, unsigned nudgeSeed) {
    std::FILE* out = std::fopen(path, "w");
    if (!out) return false;
    std::fprintf(out,
                 "# The replay of the generated stage, recorded by tests/game/replay_recorder.cpp\n"
                 "# (bot nudges %u, game seed %ld); re-record it when the stage or the rules change:\n"
                 "#   cmake --build build --target replay_keys\n",
                 nudgeSeed, replay::Seed);
    for (const runner::KeyEvent& k : keys) {
        const char* name = k.vk == VkLeft ? "Left" : k.vk == VkUp ? "Up" : k.vk == VkRight ? "Right"
                         : k.vk == VkDown ? "Down" : k.vk == VkV ? "V" : k.vk == VkC ? "C" : "Esc";
        std::fprintf(out, "%d %s %s\n", k.frame, name, k.down ? "down" : "up");
    }
    return std::fclose(out) == 0;
}

// One attempt in a child process, so that every attempt starts from a fresh program.
int Attempt(const char* buildDir, const char* output, unsigned nudgeSeed) {
    pid_t child = ::fork();
    if (child < 0) return 2;
    if (child == 0) {
        if (!replay::EnterBuildFolder(buildDir)) std::_Exit(2);
        runner::Session session;
        Bot bot(&session, nudgeSeed, Rules{kRoute});
        session.afterFrame = [&](int frame) { bot.AfterFrame(frame); };
        int frames = replay::Play(&session);
        std::fprintf(stderr, "attempt %u: %d frames, %s\n", nudgeSeed, frames,
                     bot.succeeded ? "dragon wounded twice" : bot.failure.c_str());
        if (!bot.succeeded) std::_Exit(1);
        std::_Exit(WriteScript(output, session.keys, nudgeSeed) ? 0 : 2);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s BUILD_DIR OUTPUT [ATTEMPTS]\n", argv[0]);
        return 2;
    }
    int attempts = argc > 3 ? std::atoi(argv[3]) : 20;
    for (int n = 1; n <= attempts; ++n) {
        int rc = Attempt(argv[1], argv[2], static_cast<unsigned>(n));
        if (rc == 0) {
            std::printf("wrote %s\n", argv[2]);
            return 0;
        }
        if (rc == 2) return 2;
    }
    std::fprintf(stderr, "no attempt reached the dragon\n");
    return 1;
}
