// The multimedia command-string service: one MIDI sequencer device, driven
// by the command strings the framework's music operations send. Words and
// results are those the framework was written against:
//   open "<path>" type sequencer alias <alias>
//   seek <alias> to start      play <alias> [notify]      stop <alias>
//   close <alias>              status <alias> mode  (reply "playing" or "stopped")
// Any command may end in "wait" (commands complete at once here).
#pragma once
#include <cstdint>
#include "platform/types.h"

namespace plat {

// Result codes; 0 is success.
constexpr std::uint32_t MCIERR_UNRECOGNIZED_KEYWORD = 259;
constexpr std::uint32_t MCIERR_UNRECOGNIZED_COMMAND = 261;
constexpr std::uint32_t MCIERR_HARDWARE = 262;             // the synthesizer cannot start
constexpr std::uint32_t MCIERR_INVALID_DEVICE_NAME = 263;  // no device open by that alias
constexpr std::uint32_t MCIERR_DEVICE_OPEN = 265;          // the sequencer is open under another alias
constexpr std::uint32_t MCIERR_PARAM_OVERFLOW = 268;       // the reply or the command does not fit
constexpr std::uint32_t MCIERR_MISSING_STRING_ARGUMENT = 269;   // the path is not in quotes
constexpr std::uint32_t MCIERR_MISSING_PARAMETER = 273;
constexpr std::uint32_t MCIERR_FILE_NOT_FOUND = 275;
constexpr std::uint32_t MCIERR_DUPLICATE_ALIAS = 289;
constexpr std::uint32_t MCIERR_NO_CLOSING_QUOTE = 294;
constexpr std::uint32_t MCIERR_INVALID_FILE = 296;

// wParam of MM_MCINOTIFY; lParam is the device number.
constexpr std::uintptr_t MCI_NOTIFY_SUCCESSFUL = 1;
constexpr std::uintptr_t MCI_NOTIFY_SUPERSEDED = 2;
constexpr std::uintptr_t MCI_NOTIFY_ABORTED = 4;

// Called by the framework's music operations and the window procedure.
// Carries out one command (CP932, paths in the framework's form); a reply
// goes to reply (replySize bytes, always terminated, may be null). With
// "notify", MM_MCINOTIFY goes to `notify` through the message queue when the
// play reaches its end (successful), or when a stop, seek, close or a newer
// notify cuts it short (aborted, superseded).
std::uint32_t MciSendString(const char* command, char* reply, std::uint32_t replySize,
                            WindowHandle notify);

}  // namespace plat
