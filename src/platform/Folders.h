#pragma once
#include <iosfwd>
#include <string>

namespace platform
{
// The user's home folder: $HOME when set and not empty, else the home folder
// the password database gives the real user id (getpwuid_r); empty when
// neither names an absolute folder. A process started without HOME (a service,
// a cron job) thus still finds the user's folders instead of falling back to
// the program's own.
std::string HomeFolder();
// The home folder of the password database's entry for the real user id;
// empty when there is none or it is not absolute.
std::string PasswordDatabaseHome();

// Test seam: while an instance lives, HomeFolder asks `lookup` in place of the
// password database. Production code never creates one.
class ScopedPasswordHomeLookup
{
public:
    explicit ScopedPasswordHomeLookup(std::string (*lookup)());
    ~ScopedPasswordHomeLookup();
    ScopedPasswordHomeLookup(const ScopedPasswordHomeLookup&) = delete;
    ScopedPasswordHomeLookup& operator=(const ScopedPasswordHomeLookup&) = delete;

private:
    std::string (*m_previous)();
};

// The user's documents folder: $XDG_DOCUMENTS_DIR, else the entry of
// user-dirs.dirs in $XDG_CONFIG_HOME (or ~/.config), else ~/Documents.
// Empty when no home folder is known (HomeFolder). The folder may not exist
// yet.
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
