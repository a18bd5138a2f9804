/*
 * Decides which folders and portrait files custom content may use. The configured names are
 * checked component by component and then joined into logical paths; a refused or overlong path
 * stays an empty string, which the Has... queries of CustomContentFolders report as absent.
 * Portrait names are later tested against those resolved folders, so ResolveCustomContentFolders
 * has to run before KeepAllowedCustomPortraits.
 */
#include "game/content/CustomContentFolders.h"

#include "core/log/GameConsole.h"
#include "game/content/DravonCustomContentConfig.h"
#include "game/content/DravonCustomContentDweller.h"
#include "game/content/DravonCustomContentManager.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

namespace CustomContentFolderRules
{
// Takes a start and a length rather than a terminated string, so that a piece of a longer path can
// be tested in place. Only the exact names "." and ".." are refused for their dots: "..a" or "a.b"
// passes.
bool IsPlainComponent(const char* start, size_t length)
{
    if (length == 0 || (length == 1 && start[0] == '.') ||
        (length == 2 && start[0] == '.' && start[1] == '.'))
        return false;
    for (size_t i = 0; i < length; ++i)
    {
        if (start[i] == '\\' || start[i] == ':' || start[i] == '/')
            return false;
    }
    return true;
}

// Every "/"-separated component of `path` is plain (a path without
// components, "", is not).
bool HasOnlyPlainComponents(const char* path)
{
    if (path == nullptr || path[0] == '\0')
        return false;
    const char* start = path;
    // For "a/b" the loop tests "a", moves past the slash, tests "b" and ends with true. A leading,
    // doubled or trailing slash yields a component of length 0 and so fails, as "a/" does on its
    // second turn.
    for (;;)
    {
        const char* slash = std::strchr(start, '/');
        const size_t length = slash != nullptr ? static_cast<size_t>(slash - start) : std::strlen(start);
        if (!IsPlainComponent(start, length))
            return false;
        if (slash == nullptr)
            return true;
        start = slash + 1;
    }
}

bool JoinFolder(char (&out)[kMaxPathLength], const char* parent, const char* child)
{
    const int written = std::snprintf(out, sizeof(out), "%s/%s", parent, child);
    // snprintf returns the length the full text needs, without the terminator, so a result equal
    // to the buffer size is already cut short. A cut path could name another file, so the buffer
    // is emptied instead.
    if (written <= 0 || static_cast<size_t>(written) >= sizeof(out))
    {
        out[0] = '\0';
        return false;
    }
    return true;
}

// Whether `name` starts with `folder` + "/" and goes on with plain
// components.
bool IsInsideFolder(const char* name, const char* folder)
{
    const size_t folderLength = std::strlen(folder);
    // The folder "locals/Portraits" has 16 characters, so "locals/Portraits/a.png" must have its
    // slash at index 16; "locals/PortraitsOld/a.png" has "O" there and fails. The prefix
    // comparison runs first and ignores case; its match guarantees that the name reaches that
    // index. An empty folder is ruled out because it would be a prefix of everything.
    return folderLength > 0 && strncasecmp(name, folder, folderLength) == 0 && name[folderLength] == '/' &&
           HasOnlyPlainComponents(name + folderLength + 1);
}

// Either picture of a configured pair matches, whichever of the character's two slots is being
// checked.
bool IsBuiltInPortrait(const NameString& name, const DravonCustomContentConfig& config)
{
    for (const DravonCustomDwellerPortraitDef& portrait : config.m_customDwellerPortraits)
    {
        if (portrait.m_eyesOpen.m_textureName == name || portrait.m_eyesClosed.m_textureName == name)
            return true;
    }
    return false;
}

// Checks one portrait name; answers whether it was kept as it was.
bool KeepAllowedPortrait(NameString& name, const DravonCustomContentDweller& dweller,
                         const CustomContentFolders& folders, const DravonCustomContentConfig& config)
{
    // An empty name means no portrait and needs no folder, so it counts as kept.
    if (name.IsEmpty() || IsBuiltInPortrait(name, config))
        return true;
    const char* text = name.c_str();
    if (folders.HasPortraits() && IsInsideFolder(text, folders.portraits))
        return true;
    // A bare "a.png" with the portraits folder "locals/Portraits" becomes
    // "locals/Portraits/a.png". The answer is false although the portrait stays usable, because
    // the name was changed. If the joined path is too long, the name falls through to the refusal
    // below.
    if (folders.HasPortraits() && IsPlainComponent(text, std::strlen(text)))
    {
        char inPortraits[kMaxPathLength];
        if (JoinFolder(inPortraits, folders.portraits, text))
        {
            name.Set(inPortraits);
            return false;
        }
    }
    // A workshop character may name exactly one file in the content folder: the one called by its
    // own GUID, with no extension, compared without regard to case.
    if (dweller.m_fromWorkshop && folders.HasContent())
    {
        char guid[SimpleGUID::kTextLength + 1];
        dweller.m_contentGUID.ToString(guid, sizeof(guid));
        char workshopFile[kMaxPathLength];
        if (JoinFolder(workshopFile, folders.content, guid) && strcasecmp(text, workshopFile) == 0)
            return true;
    }
    // The warning is printed before the name is cleared, while it still holds the refused text.
    GameConsole::PrintWarningMessage(
        kChannelGeneral, "CUSTOM CONTENT:: portrait [%s] is outside the portraits folder; not used", text);
    name.Clear();
    return false;
}
} // namespace CustomContentFolderRules

bool IsUserContentPath(const char* path)
{
    using namespace CustomContentFolderRules;
    const char* mount = DravonCustomContentManager::kUserMount;
    const size_t mountLength = std::strlen(mount);
    if (path == nullptr || std::strncmp(path, mount, mountLength) != 0)
        return false;
    // The character after the mount must end the path or be a slash, so "locals" and "locals/mods"
    // pass while "localsX" does not. "locals/" is refused too, since nothing follows its slash.
    return path[mountLength] == '\0' ||
           (path[mountLength] == '/' && HasOnlyPlainComponents(path + mountLength + 1));
}

bool IsSinglePathComponent(const char* name)
{
    return name != nullptr && CustomContentFolderRules::IsPlainComponent(name, std::strlen(name));
}

CustomContentFolders ResolveCustomContentFolders(const DravonCustomContentConfig& config)
{
    using namespace CustomContentFolderRules;
    CustomContentFolders folders;
    const char* extraPath = config.m_contentExtraPath.c_str();
    const char* contentDirectory = config.m_contentDirectory.c_str();
    const char* portraitsDirectory = config.m_portraitsDirectory.c_str();
    // The three names are checked independently, so one call logs every refused name and not just
    // the first.
    const bool extraPathAllowed = IsUserContentPath(extraPath);
    if (!extraPathAllowed)
        GameConsole::PrintErrorMessage(
            kChannelGeneral, "CUSTOM CONTENT:: refusing ContentExtraPath [%s]: not \"%s\" or inside it",
            extraPath, DravonCustomContentManager::kUserMount);
    const bool contentAllowed = IsSinglePathComponent(contentDirectory);
    if (!contentAllowed)
        GameConsole::PrintErrorMessage(
            kChannelGeneral, "CUSTOM CONTENT:: refusing ContentDirectory [%s]: not a single folder name",
            contentDirectory);
    const bool portraitsAllowed = IsSinglePathComponent(portraitsDirectory);
    if (!portraitsAllowed)
        GameConsole::PrintErrorMessage(
            kChannelGeneral, "CUSTOM CONTENT:: refusing PortraitsDirectory [%s]: not a single folder name",
            portraitsDirectory);
    // JoinFolder's result can be ignored: on failure it empties the buffer, the same state a
    // refused name leaves.
    if (extraPathAllowed && contentAllowed)
        JoinFolder(folders.content, extraPath, contentDirectory);
    if (extraPathAllowed && portraitsAllowed)
        JoinFolder(folders.portraits, extraPath, portraitsDirectory);
    // The built-in packs do not depend on the extra path, so they remain available when that path
    // is refused.
    if (contentAllowed)
        JoinFolder(folders.builtInPacks, DravonCustomContentManager::kProgramMount, contentDirectory);
    return folders;
}

bool KeepAllowedCustomPortraits(DravonCustomContentDweller& dweller, const CustomContentFolders& folders,
                                const DravonCustomContentConfig& config)
{
    using namespace CustomContentFolderRules;
    // Both results are stored before they are combined; putting the calls directly into the &&
    // would skip the second portrait whenever the first was not kept.
    const bool openKept =
        KeepAllowedPortrait(dweller.m_portraitTextureData.m_textureName, dweller, folders, config);
    const bool closedKept =
        KeepAllowedPortrait(dweller.m_portraitEyesClosedTextureData.m_textureName, dweller, folders, config);
    return openKept && closedKept;
}
