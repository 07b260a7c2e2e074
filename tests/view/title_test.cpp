// The window's title: the program, a notice while there is one, the picture
// file's name (without its folders), and where the help is.
#include <gtest/gtest.h>

#include "view/title.h"

namespace {

TEST(TitleTest, TheProgramTheNoticeThePicturesFileNameAndTheHelp) {
    const struct {
        const char* picture;
        const char* notice;
        const char* title;
    } cases[] = {
        {"", "", "smooth98 - F1 help"},
        {"/home/me/art/cat.png", "", "smooth98 - cat.png - F1 help"},
        {"cat.mag", "", "smooth98 - cat.mag - F1 help"},
        {"/home/me/art/cat.png", "the frame file could not be written",
         "smooth98 - the frame file could not be written - cat.png - F1 help"},
        {"", "settings not written", "smooth98 - settings not written - F1 help"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(view::window_title("smooth98", c.picture, c.notice), c.title) << c.picture;
}

}  // namespace
