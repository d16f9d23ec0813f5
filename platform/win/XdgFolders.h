#pragma once
// The per-user folders of the freedesktop base-directory rules that stand in for the Windows
// registry, profile and Start-menu folders. Paths are file-system paths (UTF-8), read from the
// environment at every call so that a test can point them at a temporary folder.

#include <string>

namespace win {

// $XDG_CONFIG_HOME (or ~/.config when unset or not absolute).
std::string xdgConfigHome();
// $XDG_DATA_HOME (or ~/.local/share when unset or not absolute).
std::string xdgDataHome();
// The program family's own folder of settings files: xdgConfigHome() + "/kelmo".
std::string kelmoConfigFolder();
// The user's applications folder, where Start-menu entries live: xdgDataHome() + "/applications".
std::string userApplicationsFolder();

// Creates the folder and its missing parents (new folders get `mode`); true when it exists afterwards.
bool ensureFolder(const std::string& path, unsigned mode = 0700);

} // namespace win
