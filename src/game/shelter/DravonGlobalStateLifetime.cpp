// The campaign state's reset, campaign start, post-load repair and saved
// form.

#include "game/shelter/DravonGlobalState.h"

#include "core/log/GameConsole.h"
#include "game/config/DravonMainParams.h"
#include "game/content/DravonCustomEndingDef.h"
#include "game/content/DravonRecordCopy.h"
#include "game/content/DravonScenarioDef.h"
#include "game/content/DravonScenariosConfig.h"
#include "game/content/DravonTimelineDef.h"
#include "game/flow/GameSystemCallLog.h"
#include "reflection/OldSaveRule.h"
#include "reflection/RTTIClass.h"
#include "reflection/SerializationMode.h"
#include "reflection/SolidStream.h"
#include "text/DefaultReplacementContainer.h"
#include "text/StringReplacementContainer.h"

#include <cstring>
#include <new>

namespace
{
// The saved game keeps the campaign in mode 1.
constexpr u32 kGlobalStateBufferMode = kModeSkipFlagged;

const char* const kGlobalStateStory1 = "ZK_Story1";
const char* const kGlobalStateStory2 = "ZK_Story2";
const char* const kGlobalStateStory3 = "ZK_Story3";

bool GlobalStateTimelineIs(const NameString& timeline, const char* name)
{
    return !timeline.IsEmpty() && std::strcmp(timeline.c_str(), name) == 0;
}

// The saved-game loading switch, on for the life of the scope; the one it
// found is put back.
class GlobalStateLoadingScope
{
public:
    GlobalStateLoadingScope() : m_wasOn(IsOldSaveLoading()) { SetOldSaveLoading(true); }
    ~GlobalStateLoadingScope() { SetOldSaveLoading(m_wasOn); }
    GlobalStateLoadingScope(const GlobalStateLoadingScope&) = delete;
    GlobalStateLoadingScope& operator=(const GlobalStateLoadingScope&) = delete;

private:
    bool m_wasOn;
};
} // namespace

void DravonGlobalState::OnPostLoad(int mode)
{
    (void)mode;
    RecordGameSystemCall("DravonGlobalState::OnPostLoad");
    // Old saves named the home "Central Europe" where they meant none.
    if (!m_townName.IsEmpty() && std::strcmp(m_townName.c_str(), kLegacyPlaceholderTownName) == 0)
    {
        m_townName = NameString();
    }
    m_customEnding = nullptr;
    for (const DravonCustomEndingDef& ending : m_gameSetup.m_customEndings)
    {
        if (ending.m_endingIndex == m_customEndingIndex)
        {
            m_customEnding = &ending;
        }
    }
    m_homeEntities.RebuildLegacyLayers();
    for (DravonScavengeLocationState& location : m_scavengeLocationStates)
    {
        location.m_entities.RebuildLegacyLayers();
    }
    // A set-up read with the state restored itself (its read hook runs
    // RestoreAfterLoad, which consumes its "copies read" mark): a second
    // restore would take it for an old form and replace the rule copies
    // read, with their marks, by fresh ones.
    if (!m_gameSetupJustRead)
    {
        m_gameSetup.RestoreAfterLoad();
    }
    m_gameSetupJustRead = false;
}

void DravonGlobalState::Reset(bool publishDay)
{
    RecordGameSystemCall("DravonGlobalState::Reset");
    m_currentDay = 0;
    m_scavengeTime = 0.0f;
    m_finished = false;
    m_homeEntities.Reset();
    m_homeEntities.SetEmpty(true);
    m_scavengeLocationStates.Free();
    // The stock's stacks go; its slots, accepted kinds, owner and listeners
    // stay.
    m_globalInventory.GetElements().Clear();
    m_globalInventory.GetEquippedIndices().Clear();
    m_unlockedScavengeLocations.Free();
    m_winterLocationsData.Free();
    m_constantGlobalItemModifiers.Free();
    m_locationStates.Free();
    m_layerVisibilityData.Free();
    m_isWinter = false;
    m_combatGamepadUIDisplayed = false;
    m_announcements.Free();
    m_usedAnnouncements.Free();
    m_broadcastRadioFeedback.Free();
    m_levelSequences.Free();
    m_dilemmas.Free();
    m_additionalShelters.Free();
    m_dwellers.Free();
    m_headquartersSeenEntries.Free();
    m_gameSetup.Reset();
    if (publishDay)
    {
        GetDefaultReplacementContainer().Add("DayOfWar", static_cast<int>(m_currentDay));
    }
    m_townName = NameString();
}

void DravonGlobalState::StartCampaign(bool newGame, const DravonGameSetup* setup)
{
    RecordGameSystemCall("DravonGlobalState::StartCampaign");
    // The reset empties the campaign's own set-up: one handed back to it is
    // kept aside first.
    DravonGameSetup ownSetup;
    if (newGame && setup == &m_gameSetup)
    {
        ownSetup = m_gameSetup;
        setup = &ownSetup;
    }
    Reset(true);
    m_customEnding = nullptr;
    if (newGame)
    {
        m_customEndingIndex = -1;
        if (setup != nullptr)
        {
            m_gameSetup = *setup;
        }
        else
        {
            m_gameSetup.SetUpNewGame(NameString());
        }
        const NameString& timeline = m_gameSetup.GetTimelineName();
        // The first morning copies the run's comments in; until then, and
        // for a story without any, none of another run's are left.
        m_currentCommentTimeline.Clear();
        m_townName = ChooseHomeScene();
        m_additionalShelters.Free();
        if (const DravonTimelineDef* definition = GetDravonScenariosConfig().FindTimeline(timeline))
        {
            if (!AppendDravonRecordCopies(definition->m_additionalShelters, m_additionalShelters))
            {
                GameConsole::PrintErrorMessage(kChannelGeneral,
                                               "[DravonGlobalState] No memory to copy the additional shelters");
            }
        }
    }
    ResetUnlockedLocations(true);
    m_lastUnlockedLocationGroup = 0;
    m_escaped = false;
    m_zk1AlternateVictory = false;
    m_continuedGame = !newGame;
    m_gameClockPaused = false;
}

void DravonGlobalState::Clear()
{
    Reset(false);
    m_currentDay = 1;
    m_gameSetup.Clear();
    m_shelterLocationState.m_roomVisibilityFlags.Clear();
    m_currentCommentTimeline = DravonCommentTimeline();
    m_currentTriggerTimeline = DravonTriggerTimeline();
    m_victory = false;
    m_escaped = false;
    m_zk1AlternateVictory = false;
    m_scavengeSceneChangeRequested = false;
    m_gameClockPaused = false;
    m_radioRepairInProgress = false;
    m_scavengeSceneName = NameString();
    m_scavengeSceneDwellerName = NameString();
    m_illnessProbabilityTable.Clear();
    m_illnessProbabilityTable.SetCapacity(kIllnessTableReserve);
    m_freezeProbabilityTable.Free();
    m_temperatureTable.Free();
    m_isWinterEffects = false;
    SetStoriesMode(false);
    m_customEnding = nullptr;
    m_customEndingIndex = -1;
    m_lastUnlockedLocationGroup = 0;
    m_amChannels.Free();
    m_fmChannels.Free();
    m_logCounter = 0;
    m_lastDayOverallState = 0.0f;
    m_averageDepression = 0.0f;
    m_continuedGame = false;
    m_justShelterChanged = false;
    m_shelterGfxMoved = false;
    m_firstDayAfterMemoryHole = false;
    m_zk1VirelleCure = 0;
    m_zk1VirelleFeed = 0;
    m_shelterChangeInvCapacity = 0;
    m_headquartersHasNewEntry = false;
    m_currentMemoryHole = nullptr;
    m_dwellerIds.Free();
    m_zk2TorvikState.Clear();
    m_prologueFinished = false;
    m_loadedOnDay = 0;
    m_shelterItems.Free();
}

bool DravonGlobalState::SaveToBuffer(Dynarray<u8>& buffer) const
{
    buffer.Free();
    const RTTIClass& record = *GetRTTIClassOf<DravonGlobalState>();
    const void* object = RTTIObjectAddress(this);
    const u32 size = record.MeasureSolidProperties(object, kGlobalStateBufferMode);
    if (size == 0 || !buffer.SetSize(static_cast<i32>(size)))
    {
        GameConsole::PrintErrorMessage(kChannelGeneral, "[Saves] No memory to save campaign state");
        buffer.Free();
        return false;
    }
    SolidWriter writer(buffer.Data, size, kGlobalStateBufferMode);
    record.SolidSerializeProperties(writer, object);
    if (writer.HasOverflowed() || writer.GetSize() != size)
    {
        GameConsole::PrintErrorMessage(kChannelGeneral, "[Saves] campaign state changed size while saved");
        buffer.Free();
        return false;
    }
    return true;
}

bool DravonGlobalState::LoadFromBuffer(const Dynarray<u8>& buffer)
{
    const GlobalStateLoadingScope loading;
    bool read = true;
    if (!buffer.IsEmpty())
    {
        const RTTIClass& record = *GetRTTIClassOf<DravonGlobalState>();
        const u32 size = static_cast<u32>(buffer.Size());
        // Tried on a fresh state first, so that a damaged buffer never
        // leaves the running campaign half-read. The trial's set-up logs
        // nothing: only the read that is kept sets the run up.
        bool whole = false;
        {
            const DravonGameSetup::QuietReadScope quiet;
            DravonGlobalState* scratch = new (std::nothrow) DravonGlobalState();
            if (scratch != nullptr)
            {
                SolidReader reader(buffer.Data, size, kGlobalStateBufferMode);
                whole = record.SolidDeserializeProperties(reader, RTTIObjectAddress(scratch)) &&
                        !reader.HasFailed() && reader.GetRemaining() == 0;
                delete scratch;
            }
        }
        if (whole)
        {
            SolidReader reader(buffer.Data, size, kGlobalStateBufferMode);
            record.SolidDeserializeProperties(reader, RTTIObjectAddress(this));
            m_gameSetupJustRead = true;
        }
        else
        {
            GameConsole::PrintErrorMessage(kChannelGeneral,
                                           "[Saves] The saved campaign state does not read whole: not applied");
            read = false;
        }
    }
    OnPostLoad(0);
    return read;
}

NameString DravonGlobalState::ChooseHomeScene() const
{
    const DravonScenarioDef* scenario = m_gameSetup.GetScenarioDefinition();
    if (scenario != nullptr && !scenario->m_homeSceneName.IsEmpty())
        return scenario->m_homeSceneName;
    const NameString& timeline = m_gameSetup.GetTimelineName();
    NameString home = GetDravonMainParams().ChooseHomeSceneName();
    if (GlobalStateTimelineIs(timeline, kGlobalStateStory1))
        home = NameString(kStory1ShelterScene);
    else if (GlobalStateTimelineIs(timeline, kGlobalStateStory2))
        home = NameString(kStory2ShelterScene);
    else if (GlobalStateTimelineIs(timeline, kGlobalStateStory3))
        home = NameString(kStory3ShelterScene);
    // The set-up carries no radio-station mark yet: its shelter
    // (kRadioStationShelterScene) is chosen only through a scenario's home
    // scene.
    return home;
}
