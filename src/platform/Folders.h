#pragma once
#include <string>

namespace platform
{
// The user's documents folder: $XDG_DOCUMENTS_DIR, else the entry of
// user-dirs.dirs in $XDG_CONFIG_HOME (or ~/.config), else ~/Documents.
// Empty when no home folder is known. The folder may not exist yet.
std::string DocumentsFolder();
// The per-user application-data folder: $XDG_DATA_HOME, else ~/.local/share.
// Empty when no home folder is known.
std::string ApplicationDataFolder();
// The folder for per-session runtime files ($XDG_RUNTIME_DIR); empty when unset.
std::string RuntimeFolder();
// The full path of the running executable; empty when it cannot be read.
std::string ExecutablePath();
} // namespace platform
