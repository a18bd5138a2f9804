/*
 * Maps id text to achievement objects, hands them the current store for unlocks and queries, and
 * keeps progress counters in the logged-in profile. BuildList has to run before Unlock can find an
 * id, because lookups use the map alone. The store is determined anew at each use, so a change of
 * store takes effect with the next call. The counters bypass the map and go through
 * AchievementListProgress, which gives null when nobody is logged in. Web addresses are checked
 * before an opener receives them.
 */
#include "game/flow/DravonAchievementList.h"

#include "core/log/GameConsole.h"
#include "core/system/ShellOpen.h"
#include "game/config/DravonDLCConfig.h"
#include "game/flow/DravonAchievement.h"
#include "game/flow/DravonAchievementIds.h"
#include "game/flow/profile/DravonAchievementProfileData.h"
#include "game/flow/profile/DravonGamerProfile.h"
#include "game/shelter/DravonScene.h"
#include "online/StoreService.h"
#include "platform/store/StoreService.h"

#include <cctype>
#include <cstring>
#include <string>

namespace
{
DravonAchievementList g_achievementList;

// The logged-in profile's achievement progress, or null.
DravonAchievementProfileData* AchievementListProgress()
{
    DravonGamerProfile* profile = GetLoggedInDravonProfile();
    return profile != nullptr ? &profile->GetAchievementProgress() : nullptr;
}

// `prefix` in lower case.
bool AchievementListHasPrefixNoCase(const char* text, const char* prefix)
{
    for (size_t i = 0; prefix[i] != '\0'; ++i)
    {
        // Testing for the end of the text first keeps a text shorter than the prefix from being
        // read past its terminator. The cast is needed because tolower is undefined for the
        // negative values a signed char can hold.
        if (text[i] == '\0' ||
            std::tolower(static_cast<unsigned char>(text[i])) != static_cast<unsigned char>(prefix[i]))
        {
            return false;
        }
    }
    return true;
}

bool AchievementListHasName(const DynarraySafe<NameString>& names, const NameString& name)
{
    // Find gives an index, and 0 is the first name, so the test is for not negative rather than
    // not zero.
    return names.Find(name) >= 0;
}
} // namespace

bool IsAbsoluteWebAddress(const char* address)
{
    if (address == nullptr)
    {
        return false;
    }
    // The number is the length of the matched prefix, used below to step to the host; 0 stands for
    // no match.
    const size_t schemeLength = AchievementListHasPrefixNoCase(address, "http://")    ? 7
                                : AchievementListHasPrefixNoCase(address, "https://") ? 8
                                                                                      : 0;
    if (schemeLength == 0)
    {
        return false;
    }
    // The host (with any user part and port) runs up to the path, query or
    // fragment; an address without one is not absolute.
    const char* host = address + schemeLength;
    // The count also stops at the terminator, so an address without a path works. The rest
    // "game:80/page" gives 7, port included.
    const size_t hostLength = std::strcspn(host, "/?#");
    if (hostLength == 0 || host[0] == '@' || host[0] == ':')
    {
        return false;
    }
    // Blanks and control characters have no place in an address and would
    // only confuse the handler.
    for (const char* c = address; *c != '\0'; ++c)
    {
        // Where char is signed, bytes from 0x80 up would be negative without this cast and would
        // be refused as control characters.
        const unsigned char byte = static_cast<unsigned char>(*c);
        if (byte <= 0x20 || byte == 0x7F)
        {
            return false;
        }
    }
    return true;
}

DravonAchievementList::DravonAchievementList() = default;

DravonAchievementList::~DravonAchievementList() = default;

platform::StoreService* DravonAchievementList::Store() const
{
    return m_store != nullptr ? m_store : GetActiveStoreService();
}

void DravonAchievementList::BuildList()
{
    m_achievements.clear();
    for (const char* id : kDravonAchievementIds)
    {
        // An id listed twice gets a single entry, so GetCount can be lower than
        // kDravonAchievementCount.
        if (m_achievements.find(id) == m_achievements.end())
        {
            m_achievements.emplace(id, std::make_unique<DravonAchievement>(id));
        }
    }
    // The store is asked before the snapshot is logged, so the snapshot already shows the unlocks
    // it reported.
    platform::StoreService* store = Store();
    for (auto& entry : m_achievements)
    {
        entry.second->QueryFromStore(store);
    }
    LogSnapshot();
}

void DravonAchievementList::DestroyList()
{
    // Done ahead of the store checks, so the list is emptied even when there is no store. Unlike
    // Report, the storing below does not ask whether the user is signed in.
    m_achievements.clear();
    platform::StoreService* store = Store();
    if (store == nullptr)
    {
        return;
    }
    if (platform::StoreStats* stats = store->Stats())
    {
        stats->StoreStatsAndAchievements();
        LogDravonAchievementStoreError(*store);
    }
}

void DravonAchievementList::LogSnapshot() const
{
    GameConsole::PrintMessage(kLogDefault, kChannelGeneral,
                              "%s Dravon Achievements snapshot:", kDravonAchievementLogTag);
    // The map keeps its keys sorted, so the lines follow the id text and not the order of
    // kDravonAchievementIds.
    for (const auto& entry : m_achievements)
    {
        GameConsole::PrintMessage(kLogDefault, kChannelGeneral, "%s %d", entry.first.c_str(),
                                  entry.second->IsUnlocked() ? 1 : 0);
    }
}

void DravonAchievementList::Unlock(const char* id)
{
    // A null id becomes empty text, because building the map's std::string key from a null pointer
    // is undefined.
    const char* text = id != nullptr ? id : "";
    const auto found = m_achievements.find(text);
    if (found == m_achievements.end())
    {
        GameConsole::PrintErrorMessage(kChannelGeneral, "Achievement %s not found - cannot unlock", text);
        return;
    }
    DravonAchievement& achievement = *found->second;
    if (achievement.IsUnlocked())
    {
        return;
    }
    // Report sets the flag before it turns to the store, so the snapshot below shows this entry as
    // 1 even without a store.
    achievement.Report(Store());
    GameConsole::PrintMessage(kLogDefault, kChannelGeneral, "%s Achievement %s unlocked!",
                              kDravonAchievementLogTag, text);
    LogSnapshot();
}

u32 DravonAchievementList::GetUnlockedCount() const
{
    u32 count = 0;
    for (const auto& entry : m_achievements)
    {
        if (entry.second->IsUnlocked())
            ++count;
    }
    return count;
}

bool DravonAchievementList::IsUnlocked(const char* id) const
{
    const auto found = m_achievements.find(id != nullptr ? id : "");
    return found != m_achievements.end() && found->second->IsUnlocked();
}

void DravonAchievementList::IncrementRadioUsage()
{
    if (DravonAchievementProfileData* progress = AchievementListProgress())
    {
        // No threshold is tested here; counting alone unlocks nothing.
        ++progress->m_radioUsageCounter;
    }
}

u32 DravonAchievementList::GetRadioUsage() const
{
    const DravonAchievementProfileData* progress = AchievementListProgress();
    return progress != nullptr ? progress->m_radioUsageCounter : 0;
}

void DravonAchievementList::AddStoryItem(const char* name)
{
    DravonAchievementProfileData* progress = AchievementListProgress();
    // The name is tested before the profile, so a nameless item is logged even when nobody is
    // logged in. AddUnlockedGraffiti checks the profile first and stays silent in that case.
    const NameString item(name);
    if (item.IsEmpty())
    {
        // An item without a name would count towards the story items.
        GameConsole::PrintWarningMessage(kChannelGeneral,
                                         "Achievements: a story item without a name is ignored");
        return;
    }
    if (progress != nullptr && !AchievementListHasName(progress->m_storyItems, item))
    {
        progress->m_storyItems.Add(item);
    }
}

u32 DravonAchievementList::GetStoryItemCount() const
{
    const DravonAchievementProfileData* progress = AchievementListProgress();
    return progress != nullptr ? static_cast<u32>(progress->m_storyItems.Size()) : 0;
}

bool DravonAchievementList::AddUnlockedGraffiti(const char* name)
{
    DravonAchievementProfileData* progress = AchievementListProgress();
    if (progress == nullptr)
    {
        return false;
    }
    const NameString graffiti(name);
    if (graffiti.IsEmpty())
    {
        // A graffiti without a name would count towards the add-on's ones.
        GameConsole::PrintWarningMessage(kChannelGeneral,
                                         "Achievements: a graffiti without a name is ignored");
        return false;
    }
    DynarraySafe<NameString>& found = progress->m_unlockedArdenhallGraffiti;
    if (AchievementListHasName(found, graffiti))
    {
        // With three graffiti defined, recording the third one leaves through the end of the
        // method and answers true without an unlock. Finding one of the three again arrives here
        // with 3 equal to 3 and unlocks. Later repeats log the warning again, while Unlock returns
        // early.
        if (found.Size() == GetDravonDLCConfig().m_ardenhallGraffitiData.Size())
        {
            GameConsole::PrintWarningMessage(kChannelGeneral, "ACHIEVEMENTS:: Achievement %s unlocked",
                                             kAchievementArdenhallGraffitiCompleted);
            Unlock(kAchievementArdenhallGraffitiCompleted);
        }
        return false;
    }
    found.Add(graffiti);
    return true;
}

void DravonAchievementList::OpenWebPage(const char* address)
{
    if (address == nullptr || address[0] == '\0')
    {
        return;
    }
    if (!IsAbsoluteWebAddress(address))
    {
        GameConsole::PrintWarningMessage(
            kChannelGeneral, "OpenWebPage - ignored [%s]: not an absolute http or https address", address);
        return;
    }
    // The opener's answer is dropped below, so a page that fails to open is not logged here.
    const WebPageOpener open = m_webPageOpener != nullptr ? m_webPageOpener : &ShellOpen;
    open(address);
}

DravonAchievementList& GetDravonAchievementList()
{
    return g_achievementList;
}

bool AreInitialDwellersAllPresent()
{
    const DravonGamerProfile* profile = GetLoggedInDravonProfile();
    if (profile == nullptr)
        return false;
    const DynarraySafe<NameString>& names = profile->GetAchievementProgress().m_initDwellersNames;
    // This has to stay ahead of the scene check; the other way round, an empty list would answer
    // false whenever no scene is running.
    if (names.IsEmpty())
        return true;
    const DravonScene* scene = GetRunningDravonScene();
    if (scene == nullptr)
        return false;
    for (const NameString& name : names)
    {
        if (scene->GetDwellerByName(name) == nullptr)
            return false;
    }
    return true;
}
