// The picture's file name kept in the state directory: kept whole and
// absolute, read back, forgotten; a machine in memory keeps none.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "machine/picture_name.h"
#include "machine/state_store.h"
#include "support/scratch_directory.h"

namespace {

class PictureNameTest : public test::ScratchDirectoryTest {};

TEST_F(PictureNameTest, ANameIsKeptAbsoluteReadBackAndForgotten) {
    auto state = machine::StateStore::open_directory(path("state"), machine::StateUse::change);
    std::string error;
    EXPECT_EQ(machine::kept_picture_name(*state), "");
    ASSERT_TRUE(machine::keep_picture_name(*state, "/home/me/pictures/../art/cat.png", error))
        << error;
    EXPECT_EQ(machine::kept_picture_name(*state), "/home/me/art/cat.png");
    EXPECT_TRUE(std::filesystem::exists(path("state/picturename")));
    ASSERT_TRUE(machine::keep_picture_name(*state, "dog.mag", error)) << error;
    EXPECT_EQ(machine::kept_picture_name(*state),
              (std::filesystem::current_path() / "dog.mag").string());
    ASSERT_TRUE(machine::forget_picture_name(*state, error)) << error;
    EXPECT_EQ(machine::kept_picture_name(*state), "");
    EXPECT_FALSE(std::filesystem::exists(path("state/picturename")));
    // Forgetting what is not kept is no failure.
    EXPECT_TRUE(machine::forget_picture_name(*state, error)) << error;
}

TEST_F(PictureNameTest, AMachineInMemoryKeepsNoName) {
    auto state = machine::StateStore::in_memory();
    std::string error;
    EXPECT_TRUE(machine::keep_picture_name(*state, "/a/b.png", error));
    EXPECT_EQ(machine::kept_picture_name(*state), "");
    EXPECT_TRUE(machine::forget_picture_name(*state, error));
}

}  // namespace
