// Any bytes as command strings, one a line, to the command-string device,
// with a piece of music open under the alias "m" when the first byte is odd:
// each command is carried out or refused with its code, its reply always
// terminated inside the buffer it was given.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>
#include "platform/core/mci_core.h"
#include "platform/mci.h"
#include "platform/platform.h"

namespace {

// One note and the end of its track.
const std::uint8_t kPiece[] = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96,
                               'M', 'T', 'r', 'k', 0, 0, 0, 12, 0, 0x90, 60, 64, 96, 0x80, 60, 64, 0, 0xFF, 0x2F, 0};

std::string PiecePath() {
    static std::string path;
    if (!path.empty()) return path;
    plat::SelectBackend(plat::Backend::Headless);
    path = "/tmp/rapitum-mci-fuzz-" + std::to_string(::getpid()) + ".mid";
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(kPiece, 1, sizeof kPiece, f);
        std::fclose(f);
    }
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string piece = PiecePath();
    if (size && (data[0] & 1)) {
        const std::string open = "open \"" + piece + "\" type sequencer alias m";
        plat::MciSendString(open.c_str(), nullptr, 0, 0);
    }
    std::string text(reinterpret_cast<const char*>(data), size);
    std::size_t at = 0;
    for (int line = 0; at <= text.size(); ++line) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        const std::string command = text.substr(at, end - at);
        at = end + 1;
        // Replies of every size from none to more than any reply needs.
        char reply[16];
        const std::uint32_t replySize = static_cast<std::uint32_t>(line % 17);
        std::memset(reply, 'x', sizeof reply);
        plat::MciSendString(command.c_str(), replySize ? reply : nullptr, replySize > 16 ? 16 : replySize, 0);
        if (replySize && !std::memchr(reply, 0, replySize > 16 ? 16 : replySize)) __builtin_trap();
        plat::detail::PumpMci();
    }
    plat::detail::ResetMci();
    return 0;
}
