/*
 * Builds the upload staging path from two configured names and accepts it only after a chain of
 * checks. The names are checked separately before they are joined, and the joined path is then
 * compared with the folders already closed to scripts. Acceptance closes the folder too and
 * remembers it, state that lasts between calls and lets the same folder pass next time.
 */
#include "game/content/WorkshopStagingFolder.h"

#include "core/log/GameConsole.h"
#include "core/names/NameString.h"
#include "game/content/CustomContentFolders.h"
#include "game/content/DravonCustomContentConfig.h"
#include "script/sandbox/ScriptFileAccess.h"

#include <cstdio>
#include <strings.h>

namespace WorkshopStagingFolderRules
{
// The staging folder this module protected last. Its own protection does not
// make it a protected folder when it is resolved again; any other does.
NameString& StagingProtectedHere()
{
    static NameString s_staging;
    return s_staging;
}

void Refuse(const DravonCustomContentConfig& config, const char* reason)
{
    GameConsole::PrintErrorMessage(kChannelGeneral, "CUSTOM CONTENT:: refusing workshop staging folder [%s/%s]: %s",
                                   config.m_workshopDirectoriesExtraPath.c_str(),
                                   config.m_workshopTemporaryDirectory.c_str(), reason);
}
} // namespace WorkshopStagingFolderRules

bool ResolveWorkshopStagingFolder(const DravonCustomContentConfig& config, char (&out)[kMaxPathLength])
{
    using namespace WorkshopStagingFolderRules;
    // Emptied first, so every early return leaves no path behind.
    out[0] = '\0';
    const char* extraPath = config.m_workshopDirectoriesExtraPath.c_str();
    const char* directory = config.m_workshopTemporaryDirectory.c_str();
    // A configuration without workshop settings has no staging folder; an
    // upload says so.
    if (extraPath[0] == '\0' && directory[0] == '\0')
        return false;
    if (!IsUserContentPath(extraPath))
    {
        Refuse(config, "not inside \"locals\"");
        return false;
    }
    if (!IsSinglePathComponent(directory))
    {
        Refuse(config, "not a single folder name");
        return false;
    }
    char staging[kMaxPathLength];
    const int written = std::snprintf(staging, sizeof(staging), "%s/%s", extraPath, directory);
    // A cut path would name a different folder, so truncation is refused.
    if (written <= 0 || static_cast<size_t>(written) >= sizeof(staging))
    {
        Refuse(config, "the path is too long");
        return false;
    }
    NameString& protectedHere = StagingProtectedHere();
    // Without this exception the second upload to the same folder would be refused because of the
    // protection added by the first. The comparison ignores case.
    const char* ownProtection =
        !protectedHere.IsEmpty() && strcasecmp(protectedHere.c_str(), staging) == 0 ? protectedHere.c_str() : nullptr;
    if (IsProtectedFromScripts(staging, ownProtection))
    {
        Refuse(config, "the game keeps files there");
        return false;
    }
    ProtectFromScripts(staging);
    // Must follow the check above, since the exception passed to it points at the name replaced
    // here.
    protectedHere.Set(staging);
    std::snprintf(out, sizeof(out), "%s", staging);
    return true;
}
