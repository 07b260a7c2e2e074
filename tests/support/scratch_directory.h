// A directory of its own for each test, below the system's temporary
// directory, removed with all it holds when the test ends.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace test {

class ScratchDirectoryTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    std::string path(const std::string& name) const { return directory_ / name; }
    // The names in the directory, sorted.
    std::vector<std::string> listing() const;

    std::filesystem::path directory_;
};

}  // namespace test
