// Where the page keeps the program's files: one folder the page mounts from
// the browser's storage (IndexedDB) before the program starts. The settings
// file lies beside the program, as on the desktop.
#pragma once

namespace web {

constexpr const char* storage_folder = "/smooth98";
constexpr const char* state_directory = "/smooth98/state";
constexpr char program_path[] = "/smooth98/bin/smooth98";
// Files the page hands to the program and takes from it: not kept.
constexpr const char* exchange_folder = "/exchange";

}  // namespace web
