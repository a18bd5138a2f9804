/*
 * Answers queries for texts, descriptions and fonts. The GetString overloads end in
 * GetGenderedString, which settles the language, asks GetLocalizedString for each candidate and
 * finds the speaker through the key's description; this path reads only tables already in memory.
 * GetStringText, SetString and GetLanguageFont load the language first. Descriptions come from the
 * master collection when there is one, otherwise from a walk down the group tree, one path segment
 * at a time.
 */
#include "core/text/TextBuffer.h"
#include "localization/GameStringCollection.h"
#include "localization/LanguageEntry.h"
#include "localization/SpeakerNames.h"
#include "localization/StringManager.h"
#include "localization/fonts/LanguagePack.h"
#include "localization/tree/GameString.h"
#include "localization/tree/GameStringGroup.h"
#include "text/FormTags.h"
#include "text/LanguageTable.h"
#include "text/LocalizedStringTable.h"
#include "text/TextLog.h"

#include <cstring>

namespace
{
// Longest path segment looked up; a longer one is never found.
constexpr size_t kMaxSegmentLength = 511;

// Splits a path at "/" as the tree walk reads it: `segment` receives each
// name in turn (zero-terminated); false when a segment is too long.
class PathSegments
{
public:
    // The path is not copied and must outlive the walk. "menu/title" yields "menu" with isLast
    // false, then "title" with isLast true, then the end. "menu/" yields "menu" and an empty last
    // segment; an empty path yields one empty segment.
    explicit PathSegments(const char* path) : m_rest(path) {}

    // False at the end or for a segment of 512 characters or more.
    bool Next(bool& isLast)
    {
        if (m_rest == nullptr)
            return false;
        const char* slash = std::strchr(m_rest, '/');
        const size_t length = slash != nullptr ? static_cast<size_t>(slash - m_rest) : std::strlen(m_rest);
        // The buffer holds 511 characters and the terminator. m_rest does not advance here, so
        // further calls keep failing on the same segment.
        if (length > kMaxSegmentLength)
            return false;
        std::memcpy(m_segment, m_rest, length);
        m_segment[length] = '\0';
        isLast = slash == nullptr;
        // Null marks the end, as distinct from an empty rest, which still counts as a segment.
        m_rest = slash != nullptr ? slash + 1 : nullptr;
        return true;
    }
    const char* Segment() const { return m_segment; }

private:
    const char* m_rest;
    char m_segment[kMaxSegmentLength + 1] = {};
};

// Static, so that GetStringText can return its address and callers can dereference the answer even
// after a failure.
const unichar* const s_missingText = nullptr;
} // namespace

const unichar* StringManager::GetLocalizedString(const char* key, u32 primary, u32 secondary,
                                                 const LanguageID& language, bool logMissing)
{
    LanguageEntry* entry = FindEntry(language);
    if (entry == nullptr)
    {
        if (logMissing)
            GameConsole::PrintErrorMessage(kChannelStrings,
                                           "Attempt to get string from non-existing localization (%s)!",
                                           LanguageIDText(language).c_str());
        return nullptr;
    }
    // A null table means that the language is registered but has no strings in memory. This miss
    // is not logged here: GetGenderedString reports a key only after its fallbacks have failed
    // too.
    if (entry->StringTable == nullptr || key == nullptr)
        return nullptr;
    return entry->StringTable->GetVariant(key, primary, secondary);
}

const unichar* StringManager::GetGenderedString(const char* key, u32 primary, u32 secondary,
                                                const LanguageID& language, const char** speakerName,
                                                bool fallback, bool logMissing)
{
    const LanguageID resolved = Resolve(language);
    if (resolved.IsEmpty() || key == nullptr)
        return nullptr;
    const unichar* result = GetLocalizedString(key, primary, secondary, resolved, logMissing);
    if (result == nullptr && fallback)
    {
        // The fallbacks use the same form selectors. One that is not loaded counts as a miss, and
        // when English itself was asked for, it is merely looked up a second time before Polish.
        for (u32 row : {LanguageTable::kEnglish, LanguageTable::kPolish})
        {
            result = GetLocalizedString(key, primary, secondary, LanguageTable::Get(row).GUID, logMissing);
            if (result != nullptr)
                break;
        }
    }
    if (result == nullptr && logMissing)
        GameConsole::PrintErrorMessage(kChannelStrings, "Unable to find string, or string is empty: %s", key);
    if (speakerName != nullptr)
    {
        // The speaker is looked up whether or not a text was found. Speaker value 0 gives the text
        // "none", not null; null means that there is no description or that the value lies outside
        // the name table.
        const GameStringDescription* description = GetStringDescription(key);
        *speakerName = description != nullptr ? GetSpeakerName(description->Speaker) : nullptr;
    }
    return result;
}

const unichar* StringManager::GetString(const char* key, const LanguageID& language, const char** speakerName,
                                        bool fallback, bool logMissing)
{
    return GetGenderedString(key, kFormNone, kFormNone, language, speakerName, fallback, logMissing);
}

const unichar* StringManager::GetString(const char* key, const LanguageID& language, bool fallback,
                                        bool logMissing)
{
    return GetString(key, language, nullptr, fallback, logMissing);
}

const unichar* const* StringManager::GetStringText(const char* key, const LanguageID& language)
{
    LanguageEntry* entry = FindEntry(Resolve(language));
    if (entry == nullptr || key == nullptr || !entry->Load())
        return &s_missingText;
    // Relies on a successful Load having left a string table in the entry.
    return entry->StringTable->GetTextSlot(key);
}

void StringManager::SetString(const char* key, const LanguageID& language, const unichar* text)
{
    const LanguageID resolved = Resolve(language);
    LanguageEntry* entry = FindEntry(resolved);
    if (entry == nullptr)
    {
        GameConsole::PrintErrorMessage(kChannelStrings,
                                       "Attempt to set string for non-existing localization {%s}",
                                       LanguageIDText(resolved).c_str());
        return;
    }
    // For a language without a file, Load fails, an empty table is put in place and the text below
    // becomes its first string.
    if (!entry->Load())
    {
        // An editor may still fill a language that has no file yet.
        entry->Unload();
        // A language registered from a pack gets an empty pack built on its header and uses that
        // pack's own table. One without a header gets a table standing alone.
        if (entry->Header != nullptr)
        {
            entry->LoadedPack = LanguagePack::CreateEmpty(entry->Header);
            entry->StringTable = entry->LoadedPack != nullptr ? entry->LoadedPack->GetStringTable() : nullptr;
        }
        else
        {
            entry->StringTable = new LocalizedStringTable();
        }
        if (entry->StringTable == nullptr)
            return;
    }
    entry->StringTable->SetString(key, text);
}

ResourceFont* StringManager::GetLanguageFont(const LanguageID& language, const NameString& fontId, float size,
                                             FontPlacement& placement)
{
    const LanguageID resolved = Resolve(language);
    LanguageEntry* entry = FindEntry(resolved);
    if (entry == nullptr)
    {
        GameConsole::PrintErrorMessage(kChannelStrings,
                                       "Attempt to get font from non-existing localization {%s}",
                                       LanguageIDText(resolved).c_str());
        return nullptr;
    }
    entry->Load();
    // The pack, not Load's answer, decides: a language can have strings and no pack, as with the
    // lone table SetString creates.
    if (entry->LoadedPack == nullptr)
        return nullptr;
    return entry->LoadedPack->GetFont(fontId, size, placement);
}

const GameStringDescription* StringManager::FindTreeDescription(const char* path) const
{
    // Read directly rather than through GetRootGroup, which would create a tree; with no root the
    // loop does not run and the answer is null.
    const GameStringGroup* group = m_rootGroup;
    PathSegments segments(path);
    bool isLast = false;
    // Every segment but the last must name a group and the last a string. The walk ends with null
    // as soon as a group is missing or a segment is too long.
    while (group != nullptr && segments.Next(isLast))
    {
        if (isLast)
        {
            const GameString* string = group->FindString(segments.Segment());
            return string != nullptr ? &string->GetDescription() : nullptr;
        }
        group = group->FindGroup(segments.Segment());
    }
    return nullptr;
}

const GameStringDescription* StringManager::GetStringDescription(const char* path)
{
    if (path == nullptr)
        return nullptr;
    // Once a collection is present its answer is final; the tree is not consulted for paths it
    // lacks.
    if (m_master != nullptr)
        return m_master->FindDescription(path);
    return FindTreeDescription(path);
}

void StringManager::CollectStringNames(const char* path, DynarraySafe<NameString>& out)
{
    if (path == nullptr)
        return;
    // The two sources match differently. The collection compares plain text, so "menu" also brings
    // in a stored "menu2/title"; the tree walk compares whole segments and would not.
    if (m_master != nullptr)
    {
        m_master->CollectPathsWithPrefix(path, out);
        return;
    }
    const GameStringGroup* group = m_rootGroup;
    PathSegments segments(path);
    bool isLast = false;
    while (group != nullptr && segments.Next(isLast))
    {
        if (!isLast)
        {
            group = group->FindGroup(segments.Segment());
            continue;
        }
        // A string takes precedence over a group of the same name, whose contents are then not
        // collected.
        if (group->FindString(segments.Segment()) != nullptr)
        {
            out.Add(NameString(path));
        }
        else if (const GameStringGroup* named = group->FindGroup(segments.Segment()))
        {
            // The buffer starts as the group's own path, zero-terminated, so that the collected
            // names are full keys and not relative to the group.
            Dynarray<char> buffer;
            AppendText(buffer, path);
            buffer.Add('\0');
            named->CollectStringPaths(buffer, out);
        }
        // The last segment ends the search whether or not it matched; an unknown name adds
        // nothing.
        return;
    }
}
