/*
 * Names each test's directory after the process id, the suite and the test, so that test processes
 * running side by side do not share one.
 */
#include "support/scratch_directory.h"

#include <unistd.h>

#include <algorithm>

namespace test {

void ScratchDirectoryTest::SetUp() {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    // Parameterised tests have '/' in their names, which would make nested directories of which
    // TearDown() removes just the innermost.
    std::replace(name.begin(), name.end(), '/', '-');
    directory_ = std::filesystem::temp_directory_path() /
                 ("smooth98-" + std::to_string(getpid()) + "-" + name);
    std::filesystem::create_directories(directory_);
}

void ScratchDirectoryTest::TearDown() {
    std::filesystem::remove_all(directory_);
}

std::vector<std::string> ScratchDirectoryTest::listing() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory_))
        names.push_back(entry.path().filename());
    // The iterator's order is unspecified.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace test
