// The suite's entry: the backend under test is chosen before any test runs,
// as a program chooses it before it creates anything.
#include <gtest/gtest.h>
#include <cstdio>
#include "platform/platform.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (!plat::SelectBackend(plat::Backend::CONFORMANCE_BACKEND)) {
        std::fprintf(stderr, "conformance: the backend did not start\n");
        return 1;
    }
    const int result = RUN_ALL_TESTS();
    plat::ShutdownBackend();
    return result;
}
