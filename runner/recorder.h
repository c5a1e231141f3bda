// --record FILE: the keys a real game's frames saw, written as a key script
// that --keys replays headless, frame for frame.
#pragma once
#include <string>

namespace runner {

// Opens the script and writes its first line, "# PROGRAM VERSION seed S".
// `keys` lists the codes to watch, 0 at the end (null: every key a script
// can name). False with *error when the file cannot be written.
bool StartRecording(const std::string& file, long long seed, const int* keys, std::string* error);
// After frame `frame` ran: every watched key whose state that frame saw
// differs from the frame before it.
void RecordFrame(int frame);
// The run ends before frame `frames`: an Esc there, so that the replay ends
// where this run did however it ended (Esc, the close button, --frames).
void RecordEnd(int frames);
// Closes the script; false when something could not be written.
bool StopRecording();

}  // namespace runner
