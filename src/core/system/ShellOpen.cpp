/*
 * Checks the whole text before any process starts: a known scheme, something after it, and no
 * blank or control byte. Text that passes goes to xdg-open as one separate argument.
 */
#include "core/system/ShellOpen.h"

#include "core/log/GameConsole.h"
#include "platform/Process.h"

#include <cctype>
#include <string>

namespace
{
bool StartsWithNoCase(const std::string& text, const char* prefix)
{
    for (size_t i = 0; prefix[i]; ++i)
    {
        if (i >= text.size())
            return false;
        // tolower is undefined for negative values other than EOF, which a signed char gives for
        // bytes from 0x80 up, hence the casts.
        const int a = std::tolower(static_cast<unsigned char>(text[i]));
        const int b = std::tolower(static_cast<unsigned char>(prefix[i]));
        if (a != b)
            return false;
    }
    return true;
}

bool IsWebAddress(const std::string& address)
{
    const size_t schemeEnd = StartsWithNoCase(address, "http://")    ? 7
                             : StartsWithNoCase(address, "https://") ? 8
                                                                     : 0;
    if (schemeEnd == 0 || address.size() == schemeEnd)
        return false;
    // Control characters and blanks have no place in an address and would
    // only confuse the handler.
    for (const char c : address)
    {
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F)
            return false;
    }
    return true;
}
} // namespace

bool ShellOpen(const char* address)
{
    // Null becomes empty text, which fails the scheme test and takes the ordinary refusal path.
    const std::string text = address ? address : "";
    if (!IsWebAddress(text))
    {
        GameConsole::PrintWarningMessage(
            kChannelEngine, "ShellOpen - refused [%s]: only http and https addresses open", text.c_str());
        return false;
    }
    if (!platform::LaunchProcess({"xdg-open", text}))
    {
        GameConsole::PrintWarningMessage(kChannelEngine, "ShellOpen - could not start the handler for [%s]",
                                         text.c_str());
        return false;
    }
    return true;
}
