// Any bytes as the runner's key script, and the same bytes as its command
// line, one option a line: each must be read or refused with a message,
// never overrun.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>
#include "runner/options.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    if (size) {
        if (std::FILE* f = fmemopen(const_cast<std::uint8_t*>(data), size, "r")) {
            std::vector<runner::KeyEvent> events;
            runner::ParseKeyScript(f, &events, &error);
            std::fclose(f);
        }
    }
    std::vector<char> text(data, data + size);
    text.push_back('\0');
    static char program[] = "rapitum";
    std::vector<char*> argv{program};
    char* arg = text.data();
    for (std::size_t i = 0; i < size; ++i) {
        if (text[i] != '\n') continue;
        text[i] = '\0';
        argv.push_back(arg);
        arg = &text[i + 1];
    }
    argv.push_back(arg);
    argv.push_back(nullptr);
    runner::Options options;
    std::string scene;
    const runner::ExtraOption extra[] = {{"--scene", &scene}};   // as the demo has
    runner::ParseOptions(static_cast<int>(argv.size() - 1), argv.data(), &options, &error, extra, 1);
    return 0;
}
