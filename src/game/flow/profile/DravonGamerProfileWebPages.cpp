/*
 * Opens a web address for the player, but only after two checks: a missing or empty address, or
 * one that is not an absolute https address, ends in a logged warning and false. An address that
 * passes goes to the opener set through SetWebPageOpener, or to ShellOpen while none is set, and
 * that call's result is returned.
 */
#include "core/log/GameConsole.h"
#include "core/system/ShellOpen.h"
#include "game/flow/DravonAchievementList.h"
#include "game/flow/profile/DravonGamerProfile.h"

#include <cctype>

namespace
{
DravonGamerProfile::WebPageOpener g_profileWebPageOpener = nullptr;

// "https://" in any letter case, then what IsAbsoluteWebAddress accepts.
bool ProfileWebPageIsSecureAddress(const char* address)
{
    static constexpr const char kScheme[] = "https://";
    // sizeof counts the terminator, so i runs from 0 to 7 over the eight characters of the scheme.
    for (size_t i = 0; i + 1 < sizeof(kScheme); ++i)
    {
        // The terminator test stops a short address such as "http" at i = 4, before anything past
        // its end is read.
        if (address[i] == '\0' || std::tolower(static_cast<unsigned char>(address[i])) != kScheme[i])
            return false;
    }
    return IsAbsoluteWebAddress(address);
}
} // namespace

bool DravonGamerProfile::OpenWebPage(const char* address)
{
    if (address == nullptr || address[0] == '\0')
    {
        GameConsole::PrintWarningMessage(kChannelGeneral, "[Profile] OpenWebPage: no address is configured - "
                                                          "nothing opened");
        return false;
    }
    if (!ProfileWebPageIsSecureAddress(address))
    {
        // The address comes from data: at most a line of it reaches the log.
        GameConsole::PrintWarningMessage(
            kChannelGeneral, "[Profile] OpenWebPage: [%.200s] is not an https address - nothing opened",
            address);
        return false;
    }
    const WebPageOpener open = g_profileWebPageOpener != nullptr ? g_profileWebPageOpener : &ShellOpen;
    return open(address);
}

void DravonGamerProfile::SetWebPageOpener(WebPageOpener opener)
{
    g_profileWebPageOpener = opener;
}
