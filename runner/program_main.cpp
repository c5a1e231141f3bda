// The shared Linux entry: options, key script, backend, WinMain.
#include "runner/program_main.h"
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>
#include "runner/desktop_settings.h"
#include "runner/screenshot.h"
#include "platform/arguments.h"
#include "platform/desktop.h"
#include "platform/key_codes.h"
#include "platform/paths.h"
#include "platform/platform.h"
#include "system/bounded_text.h"
#include "system/program_path.h"
#include "platform/types.h"
#include "system/shell.h"

namespace runner {

// Takes a program from its raw arguments to its exit code. RunProgram fills a Session from the
// options and the key script, chooses the backend, applies the program's own setup and lets Start
// hook the session into the frames before WinMain runs. The hooks keep a pointer to that Session,
// a local of RunProgram, so Finish has to remove them before it returns. Bad options or a
// malformed script give 2, unreadable or unwritable files give 1. UsePadForPages first sets every
// button to 0, so only the two shoulders are left with a key.
void UsePadForPages() {
    for (int b = 0; b < plat::PadButtonCount; ++b) plat::SetPadKey(static_cast<plat::PadButton>(b), 0);
    plat::SetPadKey(plat::PadLeftShoulder, plat::VK_PRIOR);
    plat::SetPadKey(plat::PadRightShoulder, plat::VK_NEXT);
    plat::SetPadArrows(false);
    plat::EnablePadKeys(true);
}

int RunProgram(int argc, char** givenArgv, const Program& program) {
    const std::vector<std::string> args = plat::ProgramArguments(argc, givenArgv);
    // These pointers lead into the strings of args, which must stay unchanged for as long as argv
    // is used. The null closes the array as in a normal argv.
    std::vector<char*> argvUtf8;
    for (const std::string& a : args) argvUtf8.push_back(const_cast<char*>(a.c_str()));
    argvUtf8.push_back(nullptr);
    char** argv = argvUtf8.data();
    ProgramName = program.name;
    // The user's folders of this program are its own, whatever its file is called.
    plat::SetProgramName(program.name);
    Session session;
    session.writeState = program.writeState;
    session.recordKeys = program.recordKeys;
    std::string error;
    if (!ParseOptions(argc, argv, &session.options, &error, program.extra, program.extraCount)) {
        std::fprintf(stderr, "%s: %s\n%s", program.name, error.c_str(), program.helpText);
        return 2;
    }
    if (session.options.version) {
        std::printf("%s %s\n", program.name, RAPITUM_VERSION);
        return 0;
    }
    if (session.options.help) {
        std::fputs(program.helpText, stdout);
        return 0;
    }
    if (!session.options.keysFile.empty()) {
        const char* keys = session.options.keysFile.c_str();
        std::FILE* f = plat::OpenNativeFile(keys, "r");
        if (!f) {
            std::fprintf(stderr, "%s: cannot read %s: %s\n", program.name, keys, std::strerror(errno));
            return 1;
        }
        // Stays -1 when the script has no seed comment, which also marks it as not being a record.
        long long scriptSeed = -1;
        bool ok = ParseKeyScript(f, &session.keys, &error, &scriptSeed);
        // A folder opens, but cannot be read.
        const int unread = std::ferror(f) ? errno : 0;
        std::fclose(f);
        // Tested before ok, because the part read before the error may parse without complaint or
        // give a misleading line error.
        if (unread) {
            std::fprintf(stderr, "%s: cannot read %s: %s\n", program.name, keys, std::strerror(unread));
            return 1;
        }
        if (!ok) {
            std::fprintf(stderr, "%s: %s: %s\n", program.name, keys, error.c_str());
            return 2;
        }
        // A recorded game replays with the seed it was played with, unless --seed says otherwise.
        if (session.options.seed < 0) session.options.seed = scriptSeed;
        // Only a script with a seed line is treated as a record; one without it is left to run on
        // after its last event.
        if (scriptSeed >= 0) {
            const int end = EndUnendedRecord(&session.keys);
            if (end >= 0)
                std::fprintf(stderr, "%s: %s: the record has no end line; the replay ends at frame %d\n",
                             program.name, keys, end);
        }
        if (!session.options.headless)
            std::fprintf(stderr, "%s: --keys is played on the headless backend only; ignored\n", program.name);
    }
    char icon[512];
    std::snprintf(icon, sizeof icon, "%sicon.bmp", elSystem::ProgramPath(0));
    plat::SetWindowIdentity(icon, program.className ? program.className : program.name);
    // Once this succeeds, each way out below has to call ShutdownBackend.
    if (!plat::SelectBackend(session.options.headless ? plat::Backend::Headless : plat::Backend::Native))
        return 1;
    plat::SetScreenshotKey(SaveScreenshotKey);
    if (program.title) elSystem::CopyCut(elSystem::WindowTitle, sizeof elSystem::WindowTitle, program.title);
    if (program.desktopSettings) LoadDesktopSettings();
    // Comes after the settings file, so the page keys replace what that file gave the pad when a
    // program asks for both.
    if (program.padPages) UsePadForPages();
    // The options already hold the script's seed here, but a seed drawn from the clock for
    // --record is set only later, in Start.
    if (program.prepare && !program.prepare(session.options, &error)) {
        std::fprintf(stderr, "%s: %s\n", program.name, error.c_str());
        plat::ShutdownBackend();
        return 2;
    }
    if (!Start(&session, &error)) {
        std::fprintf(stderr, "%s: %s\n", program.name, error.c_str());
        plat::ShutdownBackend();
        // An output that cannot be written is 1, as it is at the end of a run.
        return OutputsFailed() ? 1 : 2;
    }
    std::string commandLine;
    // Joined with single spaces and no quotes, without the program's own name: an argument
    // containing a space can't be told from two.
    for (int i = 1; i < argc; ++i) {
        if (i > 1) commandLine += ' ';
        commandLine += argv[i];
    }
    int rc = WinMain(1, 0, commandLine.c_str(), plat::SW_SHOWDEFAULT);
    // Closing the files can itself reveal a failed write, so this comes before OutputsFailed is
    // asked.
    Finish();
    if (!WriteAudioOut(session.options, &error)) {
        std::fprintf(stderr, "%s: %s\n", program.name, error.c_str());
        if (rc == 0) rc = 1;
    }
    // A failed output turns only a 0 into 1; any other code from WinMain is kept.
    if (rc == 0 && OutputsFailed()) rc = 1;
    plat::ShutdownBackend();
    return rc;
}

}  // namespace runner
