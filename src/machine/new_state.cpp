#include "machine/new_state.h"

#include <filesystem>
#include <system_error>

namespace machine {

namespace fs = std::filesystem;

NewState::NewState(const std::string& directory) : directory_(directory) {
    if (directory.empty()) return;
    std::error_code error;
    fs::path at = fs::absolute(directory, error);
    if (error) return;
    at = at.lexically_normal();
    if (!at.has_filename()) at = at.parent_path();
    while (!fs::exists(at, error) && !error && at.has_relative_path()) {
        first_missing_ = at.string();
        at = at.parent_path();
    }
    if (error) return;
    if (first_missing_.empty()) {
        for (const fs::directory_entry& entry : fs::directory_iterator(directory, error))
            entries_.insert(entry.path().filename().string());
    }
    looked_ = !error;
}

void NewState::remove() const {
    if (!looked_) return;
    std::error_code error;
    if (!first_missing_.empty()) {
        fs::remove_all(first_missing_, error);
        return;
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(directory_, error)) {
        if (!entries_.contains(entry.path().filename().string())) fs::remove(entry.path(), error);
    }
}

}  // namespace machine
