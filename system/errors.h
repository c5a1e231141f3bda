// The error reporter, the two formatted message boxes and the debug log.
#pragma once

namespace elSystem {

constexpr int ComposedTextSize = 260;   // 259 characters and the terminator

extern int ErrorFlag;

// Box captioned "エラー発生" reading name + " : " + message; beeps; sets ErrorFlag. Returns 0.
int ShowError(const char* name, const char* message);
int HasError();
// Runs the shutdown first when an error was reported. Returns ErrorFlag.
int ShutdownOnError();
// Notice box captioned "メッセージ".
void Message(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Yes/no box captioned "メッセージ": 1 for yes, 0 for no.
int Ask(const char* format, ...) __attribute__((format(printf, 1, 2)));
// One line on standard error naming a file (a framework path) and what is
// wrong with it, printf-style: the error box's text is fixed and names neither.
void ReportFile(const char* path, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Appends one line to "DEBUG.TXT" in the current directory. Returns 0.
int Log(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace elSystem
