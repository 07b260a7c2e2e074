// The window's title: the program, a notice while there is one (a failure
// the user should see now, shown for a few seconds), the name of the picture
// file last put into graphics memory, and where the help is:
// "smooth98 - picture.png - F1 help".
#pragma once

#include <string>

namespace view {

// `picture_path` as kept by the machine (machine/picture_name.h): its file
// name is shown, or nothing when it is empty; an empty notice shows nothing.
std::string window_title(const std::string& program, const std::string& picture_path,
                         const std::string& notice);

}  // namespace view
