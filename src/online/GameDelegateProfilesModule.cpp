/*
 * Keeps the list of local profile names, the one logged-in profile and the index of the last
 * login, and stores the list in a file. LogIn works only on a listed name and while nobody is
 * logged in. SaveProfileList and ParseProfileList must agree on the layout: a count, then a length
 * and text for each name, then the last index if the count is not zero, with every number a
 * little-endian 32-bit word. Loading parses into locals first, so a damaged file leaves the
 * current list untouched.
 */
#include "online/GameDelegateProfilesModule.h"

#include "core/log/GameConsole.h"
#include "core/memory/Memory.h"
#include "filesystem/checksum/LittleEndian.h"
#include "filesystem/stream/FileReader.h"
#include "filesystem/stream/FileWriter.h"
#include "online/GamerProfile.h"
#include "online/ProfileName.h"

#include <cstring>

namespace
{
constexpr const char* kProfileMount = "project";
} // namespace

GameDelegateProfilesModule::~GameDelegateProfilesModule()
{
    ReleaseLoggedInProfile();
}

bool GameDelegateProfilesModule::AllSavesWritten() const
{
    return m_loggedInProfile == nullptr || !m_loggedInProfile->IsSavePending();
}

void GameDelegateProfilesModule::ReleaseLoggedInProfile()
{
    if (m_loggedInProfile != nullptr)
    {
        // The member is cleared before the profile is destroyed, so code reached from the
        // destruction already sees nobody logged in.
        GamerProfile* profile = m_loggedInProfile;
        m_loggedInProfile = nullptr;
        profile->DestroyFromScript();
    }
}

bool GameDelegateProfilesModuleLocal::AddProfile(const char* name)
{
    // A full list or a known name fails silently; only an invalid name is logged.
    if (m_profileNames.Size() >= static_cast<i32>(kMaxProfiles) || HasProfile(name))
    {
        return false;
    }
    if (!IsValidProfileName(name))
    {
        GameConsole::PrintWarningMessage(kChannelEngine, "Profile name '%s' refused",
                                         name != nullptr ? name : "");
        return false;
    }
    return m_profileNames.Add(NameString(name)) >= 0;
}

u32 GameDelegateProfilesModuleLocal::FindProfile(const char* name) const
{
    for (i32 i = 0; i < m_profileNames.Size(); ++i)
    {
        if (m_profileNames[i].Equals(name))
        {
            return static_cast<u32>(i);
        }
    }
    return kNoProfileIndex;
}

bool GameDelegateProfilesModuleLocal::LogIn(const char* name, u32 flags)
{
    if (m_loggedInProfile != nullptr || name == nullptr)
    {
        return false;
    }
    const u32 index = FindProfile(name);
    if (index == kNoProfileIndex)
    {
        return false;
    }
    GamerProfile* profile = CreateProfile();
    if (profile == nullptr)
    {
        return false;
    }
    // Stored before the login so that ReleaseLoggedInProfile can destroy the profile if the login
    // fails.
    m_loggedInProfile = profile;
    if (!profile->LogIn(m_profileNames[static_cast<i32>(index)].GetText(), flags))
    {
        ReleaseLoggedInProfile();
        return false;
    }
    // Recorded only after a successful login and only in memory; it reaches the file with the next
    // SaveProfileList.
    m_lastLoggedIn = index;
    return true;
}

bool GameDelegateProfilesModuleLocal::SaveProfileList()
{
    FileWriter writer(kListFileName, nullptr, kProfileMount, 0);
    if (!writer.IsOpen())
    {
        GameConsole::PrintErrorMessage(kChannelEngine, "Unable to open %s for writing", kListFileName);
        return false;
    }
    u8 word[4];
    const u32 count = static_cast<u32>(m_profileNames.Size());
    // Names "Al" and "Bo" make a 20-byte file: 4 for the count, 6 for each name and 4 for the last
    // index. An empty list is the count alone, 4 bytes.
    StoreLE32(word, count);
    bool written = writer.Write(word, 4);
    for (const NameString& name : m_profileNames)
    {
        const u32 length = name.GetLength();
        StoreLE32(word, length);
        // Once one write fails, the short-circuit skips all later ones, and Commit as well.
        written = written && writer.Write(word, 4) && (length == 0 || writer.Write(name.GetText(), length));
    }
    if (count > 0)
    {
        StoreLE32(word, m_lastLoggedIn);
        written = written && writer.Write(word, 4);
    }
    // Only a complete list replaces the previous one; a full device may show
    // only when it is published.
    written = written && writer.Commit();
    writer.Discard();
    if (!written)
    {
        GameConsole::PrintErrorMessage(kChannelEngine, "Writing %s failed", kListFileName);
    }
    return written;
}

bool GameDelegateProfilesModuleLocal::LoadProfileList()
{
    FileReader reader(kListFileName, nullptr, kProfileMount, 0);
    if (!reader.IsOpen())
    {
        return false;
    }
    const u32 size = reader.GetSize();
    // An empty file still gets a one-byte buffer, so null means only that memory ran out.
    // ParseProfileList then rejects it for lacking a count.
    u8* bytes = static_cast<u8*>(MemAlloc(size > 0 ? size : 1));
    if (bytes == nullptr)
    {
        return false;
    }
    DynarraySafe<NameString> names;
    u32 lastLoggedIn = kNoProfileIndex;
    const bool parsed =
        (size == 0 || reader.Read(bytes, size)) && ParseProfileList(bytes, size, names, lastLoggedIn);
    MemFree(bytes);
    if (!parsed)
    {
        GameConsole::PrintErrorMessage(kChannelEngine, "Profile list %s is damaged", kListFileName);
        return false;
    }
    m_profileNames = std::move(names);
    m_lastLoggedIn = lastLoggedIn;
    return true;
}

void GameDelegateProfilesModuleLocal::CloseProfileList()
{
    // Saving comes first because it writes from the members that are cleared below.
    SaveProfileList();
    ReleaseLoggedInProfile();
    m_profileNames.Clear();
    m_lastLoggedIn = kNoProfileIndex;
}

bool ParseProfileList(const u8* bytes, u32 size, DynarraySafe<NameString>& names, u32& lastLoggedIn)
{
    names.Clear();
    lastLoggedIn = kNoProfileIndex;
    if (bytes == nullptr || size < 4)
    {
        return false;
    }
    u32 at = 0;
    const u32 count = LoadLE32(bytes);
    at += 4;
    // Each name takes at least its length word.
    if (count > (size - at) / 4)
    {
        return false;
    }
    u32 storedLastIndex = kNoProfileIndex;
    u32 mappedLast = kNoProfileIndex;
    DynarraySafe<NameString> parsed;
    // The kept index of each stored name (kNoProfileIndex when skipped), so
    // that the last logged-in index follows its name.
    Dynarray<u32> mapping;
    u32 skippedBeyondLimit = 0;
    for (u32 i = 0; i < count; ++i)
    {
        // `at` never exceeds `size`, so the subtraction cannot wrap; comparing a length with the
        // bytes left also avoids the overflow that adding it to `at` could cause.
        if (size - at < 4)
        {
            return false;
        }
        const u32 length = LoadLE32(bytes + at);
        at += 4;
        if (length > size - at)
        {
            return false;
        }
        const char* text = reinterpret_cast<const char*>(bytes + at);
        // Moves past the text before judging it, so a skipped name does not disturb the reading of
        // the next one.
        at += length;
        u32 mapped = kNoProfileIndex;
        if (!IsValidProfileName(text, length))
        {
            GameConsole::PrintWarningMessage(kChannelEngine,
                                             "Profile list: skipping name %u, not a valid profile name", i);
        }
        else if (parsed.Size() >= static_cast<i32>(kMaxProfiles))
        {
            // Counted rather than logged one by one, so a long list gives a single warning after
            // the loop.
            ++skippedBeyondLimit;
        }
        else
        {
            NameString name;
            name.Set(text, length);
            if (parsed.Find(name) >= 0)
            {
                GameConsole::PrintWarningMessage(kChannelEngine, "Profile list: skipping duplicate name %u",
                                                 i);
            }
            else
            {
                const i32 index = parsed.Add(name);
                if (index < 0)
                {
                    return false;
                }
                mapped = static_cast<u32>(index);
            }
        }
        // Every stored name adds one entry, skipped or not, which keeps mapping indexed by
        // position in the file.
        if (mapping.Add(mapped) < 0)
        {
            return false;
        }
    }
    if (skippedBeyondLimit > 0)
    {
        GameConsole::PrintWarningMessage(kChannelEngine, "Profile list: %u names beyond the first %u skipped",
                                         skippedBeyondLimit, kMaxProfiles);
    }
    if (count > 0)
    {
        // The last index is required whenever the count is not zero, even if every name was
        // skipped.
        if (size - at < 4)
        {
            return false;
        }
        storedLastIndex = LoadLE32(bytes + at);
        // With stored names A, an invalid one and B, mapping is 0, none, 1, so a stored index of 2
        // becomes 1. An index out of range or of a skipped name gives kNoProfileIndex.
        if (storedLastIndex < count)
        {
            mappedLast = mapping[static_cast<i32>(storedLastIndex)];
        }
    }
    // The outputs are filled only here, so each failure above leaves them empty and
    // kNoProfileIndex.
    names = std::move(parsed);
    lastLoggedIn = mappedLast;
    return true;
}
