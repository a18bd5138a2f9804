/*
 * Chooses which scene version a location state uses and reads values through that choice. The
 * constructor, SelectVersion and SelectRandomVersion store an index into the versions of m_config,
 * and the getters look the version up again at each call, so a changed index takes effect at once.
 * GetBigDescription and GetDescription go through GetStoryVersion, which may take the alternate
 * index depending on the scenario and the diary; the other getters use the primary index through
 * GetCurrentVersion.
 */
#include "core/log/GameConsole.h"
#include "game/config/DravonLootGeneratorListConfig.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonLocationPackConfig.h"
#include "game/shelter/DravonLocationStateInfo.h"
#include "game/story/DravonDiary.h"

#include <cstring>

// The scene versions of a location state and the values the current one
// gives, with their fallbacks to the location's own.

namespace
{
// Takes the version name first and the scene name second; the constructor and SelectVersion both
// pass them in that order.
constexpr const char* kLocationVersionNotFound = "WARNING!: scene version [%s] not found on scene [%s]!";

// The stories whose texts show the alternate version under conditions.
constexpr const char* kLocationStoryFirst = "ZK_Story1";
constexpr const char* kLocationStoryFirstEvents = "ZK_Story1_Shelter_events";
constexpr const char* kLocationStoryFirstMemoryHole = "ZK_Story1_Memory_hole";
constexpr const char* kLocationStorySecond = "ZK_Story2";
constexpr const char* kLocationStorySecondWarnings = "ZK_Story2_Warning";
constexpr const char* kLocationStorySecondContinueBroadcasting = "ZK_Story2_ContinueBroadcasting";

// The comparison is exact and case-sensitive, so the constants above must match the scenario name
// letter for letter.
bool LocationStoryIs(const char* storyName)
{
    return std::strcmp(GetDravonGlobalState().GetGameSetup().GetScenarioName().c_str(), storyName) == 0;
}

bool LocationStoryEventHappened(const char* group, const char* event)
{
    // A count of 0 days already counts as happened; only a negative answer means the event has not
    // happened.
    return GetDravonDiary().GetDaysFromEvent(NameString(group), NameString(event)) >= 0;
}
} // namespace

DravonLocationStateInfo::DravonLocationStateInfo(const DravonScavengeLocationEntry& entry,
                                                 const NameString& versionName)
{
    // Has to come first: the lookup below searches the versions loaded here, and the warning takes
    // its scene name from the same config.
    m_config.LoadFromScene(entry.m_name.c_str());
    if (versionName.IsEmpty())
        return;
    m_locationVersionIndex = m_config.FindLastVersionIndex(versionName);
    if (m_locationVersionIndex < 0)
        GameConsole::PrintWarningMessage(kChannelGeneral, kLocationVersionNotFound, versionName.c_str(),
                                         m_config.m_sceneName.c_str());
}

// An empty name draws a random version here, whereas the constructor leaves the index at -1 for
// one.
void DravonLocationStateInfo::SelectVersion(const NameString& versionName, bool alternate)
{
    // Being a reference, it makes every write below land in the chosen member, and the other index
    // keeps its value.
    i32& target = alternate ? m_alternateLocationVersionIndex : m_locationVersionIndex;
    target = -1;
    if (versionName.IsEmpty())
    {
        target = m_config.PickRandomVersion();
        return;
    }
    target = m_config.FindLastVersionIndex(versionName);
    if (target < 0)
        GameConsole::PrintWarningMessage(kChannelGeneral, kLocationVersionNotFound, versionName.c_str(),
                                         m_config.m_sceneName.c_str());
}

i32 DravonLocationStateInfo::SelectRandomVersion(bool alternate)
{
    i32& target = alternate ? m_alternateLocationVersionIndex : m_locationVersionIndex;
    target = m_config.PickRandomVersion();
    return target;
}

const DravonLocationVersionDef* DravonLocationStateInfo::GetCurrentVersion() const
{
    // The index can be -1, when nothing was chosen or a name was not found, so the getters test
    // the result for null before reading from it.
    return m_config.GetVersion(m_locationVersionIndex);
}

NameString DravonLocationStateInfo::GetLocationVersionName() const
{
    const DravonLocationVersionDef* version = GetCurrentVersion();
    return version != nullptr ? version->m_versionName : NameString();
}

const char* DravonLocationStateInfo::GetInitialSetupName() const
{
    const DravonLocationVersionDef* version = GetCurrentVersion();
    return version != nullptr ? version->m_initialSetupName.c_str() : "";
}

NameString DravonLocationStateInfo::GetVersionTitle() const
{
    const DravonLocationVersionDef* version = GetCurrentVersion();
    return version != nullptr ? version->m_versionTitle : NameString();
}

const DynarraySafe<NameString>* DravonLocationStateInfo::GetMusicList() const
{
    const DravonLocationVersionDef* version = GetCurrentVersion();
    // Points into the version itself, not at a copy, so it must not be used after that version is
    // gone.
    return version != nullptr ? &version->m_musicList : nullptr;
}

NameString DravonLocationStateInfo::GetSpokenComment() const
{
    const DravonLocationVersionDef* version = GetCurrentVersion();
    // Config's comment is used in two cases: there is no version, or the version's own comment is
    // empty.
    return version != nullptr && !version->m_spokenComment.IsEmpty() ? version->m_spokenComment
                                                                     : m_config.m_spokenComment;
}

NameString DravonLocationStateInfo::GetAmbientEntryName() const
{
    const DravonLocationVersionDef* version = GetCurrentVersion();
    return version != nullptr && !version->m_ambientEntryName.IsEmpty() ? version->m_ambientEntryName
                                                                        : m_config.m_ambientEntryName;
}

bool DravonLocationStateInfo::GetDisplayGamepadCombatUI() const
{
    const DravonLocationVersionDef* version = GetCurrentVersion();
    // A bool has no empty value to mark it as unset, so a version's false cannot fall back the way
    // an empty name does.
    return version != nullptr ? version->m_displayGamepadCombatUI : m_config.m_displayGamepadCombatUI;
}

const DravonLootGeneratorConfig* DravonLocationStateInfo::GetLootGenerator() const
{
    const DravonLocationVersionDef* version = GetCurrentVersion();
    if (version == nullptr)
        return nullptr;
    return GetDravonLootGeneratorListConfig().FindLootGenerator(version->m_lootGeneratorName);
}

// The two scenarios switch in opposite directions. In the first, a day count of -1 for its event
// gives the alternate index and 0 or more the primary one; in the second, -1 gives the primary
// index and 0 or more the alternate one. Any other scenario keeps the primary index.
const DravonLocationVersionDef* DravonLocationStateInfo::GetStoryVersion() const
{
    i32 index = m_locationVersionIndex;
    // The diary is asked only when the scenario matches.
    if (LocationStoryIs(kLocationStoryFirst) &&
        !LocationStoryEventHappened(kLocationStoryFirstEvents, kLocationStoryFirstMemoryHole))
        index = m_alternateLocationVersionIndex;
    if (LocationStoryIs(kLocationStorySecond) &&
        LocationStoryEventHappened(kLocationStorySecondWarnings, kLocationStorySecondContinueBroadcasting))
        index = m_alternateLocationVersionIndex;
    // If the alternate index was chosen but gives no version, the result is null and the texts
    // come from Config, not from the primary version.
    return m_config.GetVersion(index);
}

NameString DravonLocationStateInfo::GetBigDescription() const
{
    const DravonLocationVersionDef* version = GetStoryVersion();
    return version != nullptr && !version->m_bigDescription.IsEmpty() ? version->m_bigDescription
                                                                      : m_config.m_bigDescription;
}

// Each text is tested by itself, so a version may supply this one and still leave the big
// description to Config.
NameString DravonLocationStateInfo::GetDescription() const
{
    const DravonLocationVersionDef* version = GetStoryVersion();
    return version != nullptr && !version->m_description.IsEmpty() ? version->m_description
                                                                   : m_config.m_description;
}
