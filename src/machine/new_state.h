// What a start of the machine adds to the state directory, so that a start the
// program refuses can take it back: the directory and the folders above it
// that were not there, or else the entries of the directory that were not.
#pragma once

#include <set>
#include <string>

namespace machine {

class NewState {
  public:
    NewState() = default;
    // Looks at `directory` before the machine opens it (empty: in memory).
    explicit NewState(const std::string& directory);
    // Removes what was not there when it was looked at.
    void remove() const;

  private:
    std::string directory_;
    std::string first_missing_;  // the highest folder of the path that was missing
    std::set<std::string> entries_;
    bool looked_ = false;  // false: it could not be looked at, so nothing is removed
};

}  // namespace machine
