// The command-string device's hooks inside the platform layer.
#pragma once

namespace plat::detail {

// Called by the message queue whenever it looks for messages: a play that
// reached its end posts its notification from here, on the main thread.
void PumpMci();
// Called by WaitMessage: a play waits for its end to be notified.
bool MciAwaitingEnd();
// Called by ResetCore: the device closed, nothing recorded.
void ResetMci();

// The commands received, oldest first (the last kMciRecorded of them), so a
// test can see what the framework sent.
constexpr int kMciRecorded = 64;
int MciRecordedCount();
const char* MciRecorded(int index);
void ClearMciRecord();

}  // namespace plat::detail
