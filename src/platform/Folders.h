#pragma once
#include <iosfwd>
#include <string>

namespace platform
{
// The user's documents folder: $XDG_DOCUMENTS_DIR, else the entry of
// user-dirs.dirs in $XDG_CONFIG_HOME (or ~/.config), else ~/Documents.
// Empty when no home folder is known. The folder may not exist yet.
std::string DocumentsFolder();
// The documents folder named by the first XDG_DOCUMENTS_DIR= line of the
// text of a user-dirs.dirs file (quotes removed, a leading "$HOME" replaced
// by `home`). Empty when there is no such line or its folder is not absolute.
std::string DocumentsFromUserDirsText(std::istream& lines, const std::string& home);
// The per-user application-data folder: $XDG_DATA_HOME, else ~/.local/share.
// Empty when no home folder is known.
std::string ApplicationDataFolder();
// The folder for per-session runtime files ($XDG_RUNTIME_DIR); empty when unset.
std::string RuntimeFolder();
// The full path of the running executable; empty when it cannot be read.
std::string ExecutablePath();
} // namespace platform
