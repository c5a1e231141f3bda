// Every framework test starts on a fresh headless machine.
#pragma once
#include <gtest/gtest.h>
#include <string>

// Something a test binary links in that must start fresh for every test
// (the stand-in game); registered during static initialisation.
void RegisterFixtureReset(void (*reset)());

class HeadlessTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // A fresh directory of its own, made the current one for the test.
    std::string MakeTempDir();
    // Runs WinMain as main would; the test's frames end it.
    int RunProgram();

private:
    std::string oldCwd_;
    std::string tempDir_;
};
