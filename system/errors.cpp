// The error box, the two message boxes and the debug log.
#include "system/display_state.h"
#include "system/errors.h"
#include <cstdarg>
#include "platform/cursor.h"
#include "platform/dialogs.h"
#include "platform/types.h"
#include "system/bounded_text.h"
#include "system/pacing.h"
#include "system/shell.h"

namespace elSystem {

// Becomes 1 once ShowError's box has been closed; the functions here read it but do not clear it.
int ErrorFlag = 0;

namespace {

// A full-screen display would hide the box.
void ShowOverDisplay() {
    DisplayHooks.flipToGdi();
}

// Separate buffers, so an error shown while a message box is open leaves the text of that box
// alone.
char g_errorText[ComposedTextSize];
char g_messageText[ComposedTextSize];

int OpenBox(const char* format, std::va_list args, std::uint32_t flags) {
    // Room for the line end the box text carries.
    std::size_t n = FormatCut(g_messageText, sizeof g_messageText - 2, format, args);
    // The cut text takes at most 257 characters, so the line end lands at 257 and 258 and the
    // terminator at 259, the last byte.
    g_messageText[n] = '\r';
    g_messageText[n + 1] = '\n';
    g_messageText[n + 2] = 0;
    ShowOverDisplay();
    // ShowCursor keeps a display count, so it is raised only when CursorShown is 0. The cursor
    // stays shown after the box closes.
    if (!CursorShown) {
        plat::ShowCursor(true);
        CursorShown = 1;
    }
    MessageBoxOpen = 1;
    int id = plat::MessageBox(MainWindow, g_messageText, "メッセージ", flags);
    MessageBoxOpen = 0;
    // The box blocks until the user answers, and the frame clock must not count that wait as one
    // long frame.
    ResetFrameClock();
    return id;
}

}  // namespace

int ShowError(const char* name, const char* message) {
    CopyCut(g_errorText, sizeof g_errorText, name);
    AppendCut(g_errorText, sizeof g_errorText, " : ");
    AppendCut(g_errorText, sizeof g_errorText, message);
    ShowOverDisplay();
    plat::MessageBeep(0xFFFFFFFF);
    plat::MessageBox(MainWindow, g_errorText, "エラー発生",
                     plat::MB_OK | plat::MB_ICONEXCLAMATION | plat::MB_SYSTEMMODAL);
    ErrorFlag = 1;
    return 0;
}

int HasError() { return ErrorFlag; }

void ReportFile(const char* path, const char* format, ...) {
    char text[512];
    std::va_list args;
    va_start(args, format);
    FormatCut(text, sizeof text, format, args);
    va_end(args);
    plat::ReportFile(path, text);
}

int ShutdownOnError() {
    if (ErrorFlag == 1) Shutdown();
    return ErrorFlag;
}

void Message(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    OpenBox(format, args, plat::MB_OK | plat::MB_ICONEXCLAMATION | plat::MB_SYSTEMMODAL);
    va_end(args);
}

int Ask(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    int id = OpenBox(format, args, plat::MB_YESNO | plat::MB_ICONQUESTION);
    va_end(args);
    // Whatever is not IDYES counts as no, a box that could not be opened included.
    return id == plat::IDYES ? 1 : 0;
}

}  // namespace elSystem
