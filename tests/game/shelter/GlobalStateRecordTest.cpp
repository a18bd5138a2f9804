// The campaign state's saved form, its reset, the campaign start and the
// post-load repairs.
#include "game/config/DravonMainParams.h"
#include "game/config/DravonWinterConfig.h"
#include "game/content/DravonScenariosConfig.h"
#include "game/content/GameSetupTestSupport.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/GlobalStateFill.h"
#include "reflection/OldSaveRule.h"
#include "reflection/RTTIClass.h"
#include "reflection/SerializationMode.h"
#include "reflection/SolidStream.h"
#include "support/LogCapture.h"
#include "text/DefaultReplacementContainer.h"
#include "text/StringReplacementContainer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace
{
using gamesetuptest::N;
using globalstatefill::Fill;
using globalstatefill::StoredAsVersion;

// The repair logs this line once for an entity state whose layer it fills in, so counting the line
// in a capture gives the number of states repaired.
constexpr const char* kRepairLine = "DravonGameStateEntityState deserialized legacy format without Layer value";

// Gives a state of its own beside the shared one behind GetDravonGlobalState, so a test can hold a
// filled source and an untouched target at the same time and compare them.
std::unique_ptr<DravonGlobalState> FreshState()
{
    return std::make_unique<DravonGlobalState>();
}

// Saves the state and returns the bytes as a string, built with an explicit length so that zero
// bytes inside the form are kept and == compares the whole of it. The check is an EXPECT because a
// fatal gtest assertion cannot be used in a function that returns a value; after a failed save the
// caller gets whatever the buffer held.
std::string SavedBytes(const DravonGlobalState& state)
{
    Dynarray<u8> buffer;
    EXPECT_TRUE(state.SaveToBuffer(buffer));
    return std::string(reinterpret_cast<const char*>(buffer.Data), static_cast<size_t>(buffer.Size()));
}

// The way back from SavedBytes. An empty string gives an empty buffer, which the damaged-buffer
// test needs as a case of its own. If the buffer cannot be sized the copy is skipped, so nothing
// is written past its end.
Dynarray<u8> BufferOf(const std::string& bytes)
{
    Dynarray<u8> buffer;
    if (!bytes.empty() && buffer.SetSize(static_cast<i32>(bytes.size())))
        std::memcpy(buffer.Data, bytes.data(), bytes.size());
    return buffer;
}

// Looks through the default text replacements for the published day. Null means that the container
// has no entries or none named DayOfWar, which is how the reset test tells "not published" from a
// published "0". The text belongs to the entry, so read it before the container changes again.
const char* DayOfWarText()
{
    const DynarraySafe<StringReplacementEntry>* entries = GetDefaultReplacementContainer().GetEntries();
    if (entries == nullptr)
        return nullptr;
    for (const StringReplacementEntry& entry : *entries)
    {
        if (std::strcmp(entry.Name.c_str(), "DayOfWar") == 0)
            return entry.NarrowValue.c_str();
    }
    return nullptr;
}

// The campaign state, the replacement texts, the two old-save flags, the call log and the main
// parameters are shared by the whole program. They are therefore put into a known condition before
// a test and again after it, so that neither an earlier test nor a later one sees what this one
// left.
class GlobalStateRecord : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gamesetuptest::ResetGameSetupWorld();
        GetDravonGlobalState().Clear();
        GetDefaultReplacementContainer().Clear(false);
        SetOldSaveLoading(false);
        SetOldSaveFileDated(false);
        ClearGameSystemCalls();
        // The main parameters' home scenes, as other tests may have left
        // them, put aside for a known default.
        DravonMainParams& params = GetDravonMainParams();
        m_savedDefaultHome = params.m_hackDefaultHomeSceneName;
        // The names are copied out before Free empties the list. With the list empty, the default
        // name set below is what a campaign start falls back to when neither the scenario nor the
        // timeline decides the home scene.
        m_savedHomes.Assign(params.m_homeSceneNames);
        params.m_homeSceneNames.Free();
        params.m_hackDefaultHomeSceneName = N(kDefaultHome);
    }
    void TearDown() override
    {
        DravonMainParams& params = GetDravonMainParams();
        params.m_hackDefaultHomeSceneName = m_savedDefaultHome;
        params.m_homeSceneNames.Assign(m_savedHomes);
        SetOldSaveLoading(false);
        SetOldSaveFileDated(false);
        GetDefaultReplacementContainer().Clear(false);
        GetDravonGlobalState().Clear();
        // QueriesOfTheRecord switches this on and leaves it on, so it is switched off here.
        // Otherwise GetIsWinter would go on answering true in tests that run afterwards.
        GetDravonWinterConfig().m_debugWinter = false;
        gamesetuptest::ResetGameSetupWorld();
        ClearGameSystemCalls();
    }

    static constexpr const char* kDefaultHome = "Scene_DefaultHome";
    NameString m_savedDefaultHome;
    DynarraySafe<NameString> m_savedHomes;
};

// Saves a filled state, loads the bytes into a second state and compares the two in three ways: by
// saving again, by comparing the reflected properties, and by looking at chosen members one by
// one.
TEST_F(GlobalStateRecord, AFilledStateReadsBackEqualAndKeepsItsRunTimeMembers)
{
    auto source = FreshState();
    Fill(*source);
    const std::string bytes = SavedBytes(*source);
    // The two 32-bit words copied out below take eight bytes, so a shorter form has to stop the
    // test before the copy.
    ASSERT_GE(bytes.size(), 8u);
    u32 head[2] = {};
    std::memcpy(head, bytes.data(), sizeof(head));
    EXPECT_EQ(head[0], kSolidLevelMarker);
    EXPECT_EQ(head[1], 6u);
    // Guards the comparisons that follow. If the fill changed nothing that is saved, two fresh
    // states would match as well and the round trip would prove nothing.
    ASSERT_NE(bytes, SavedBytes(*FreshState())) << "the fill reaches the form";

    auto target = FreshState();
    // These three are set on the target before the load and must come through it unchanged. The
    // fill leaves m_loadedOnDay at 6, so finding 77 afterwards shows that the source's value did
    // not travel in the bytes.
    target->m_loadedOnDay = 77;
    target->m_gameClockPaused = true;
    target->m_scavengeSceneName = N("Loc_Target");
    LogCapture log;
    target->LoadFromBuffer(BufferOf(bytes));
    EXPECT_FALSE(log.Contains("does not read whole")) << log.All();
    EXPECT_EQ(log.Count("INITIAL SETUP:"), 1) << "the trial read of the buffer sets no run up";
    EXPECT_EQ(SavedBytes(*target), bytes);
    EXPECT_TRUE(GetRTTIClassOf<DravonGlobalState>()->PropertiesEqual(RTTIObjectAddress(source.get()),
                                                                     RTTIObjectAddress(target.get())));

    // What the fill put where a byte compare could hide a wrong member.
    EXPECT_EQ(target->m_currentDay, 7u);
    EXPECT_STREQ(target->m_townName.c_str(), "Shelter_Alpha");
    ASSERT_EQ(target->m_unlockedScavengeLocations.Size(), 1);
    EXPECT_TRUE(target->m_unlockedScavengeLocations[0].m_isShelterToChange);
    EXPECT_EQ(target->m_amChannels.Size(), 2);
    // Bit 37 lies past the first 32, so a set of flags cut down to one 32-bit word on the way
    // would fail here.
    EXPECT_TRUE(target->m_shelterLocationState.m_roomVisibilityFlags.Get(37));
    ASSERT_EQ(target->m_scavengeLocationStates.Size(), 1);
    EXPECT_EQ(target->m_scavengeLocationStates[0].m_entities.m_entities.Size(), 1);
    EXPECT_FALSE(target->m_homeEntities.IsEmpty());
    ASSERT_EQ(target->m_gameSetup.m_customEndings.Size(), 3) << "the set-up's rule copies travel with it";
    EXPECT_TRUE(target->m_levelSequences[0].m_isUsed) << "and the campaign's used marks";
    EXPECT_EQ(target->m_customEndingIndex, 3);
    ASSERT_NE(target->GetCustomEnding(), nullptr);
    // Comparing addresses, not contents, shows that the ending was looked up in the target's own
    // set-up and does not point into the source's. More than one entry carries index 3, and the
    // third of the three is the one chosen.
    EXPECT_EQ(target->GetCustomEnding(), &target->m_gameSetup.m_customEndings[2]) << "the last match wins";

    // Run-time members are not in the form.
    EXPECT_EQ(target->m_loadedOnDay, 77u);
    EXPECT_TRUE(target->m_gameClockPaused);
    EXPECT_STREQ(target->m_scavengeSceneName.c_str(), "Loc_Target");
}

// Stores the same filled state in the form of several versions and loads each into a prepared
// target. A property newer than the stored version has to keep the value the target had before the
// load, not fall back to some default.
TEST_F(GlobalStateRecord, OlderStoredVersionsLeaveTheLaterPropertiesAsTheyWere)
{
    auto source = FreshState();
    Fill(*source);
    struct Case
    {
        u32 version;
        bool escapedRead;     // since 3
        bool story4Read;      // since 4
        bool story5Read;      // since 5
        bool story6Read;      // since 6
    };
    // Version 4, for example, brings m_escaped and the properties added with 4, so
    // m_zk1VirelleCure becomes 3, while m_customEndingIndex keeps its -1 and m_dwellers stays
    // empty. Version 5 then brings the ending index 3, and version 6 the dweller.
    const Case cases[] = {
        {1, false, false, false, false},
        {4, true, true, false, false},
        {5, true, true, true, false},
        {6, true, true, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "version " << c.version);
        auto target = FreshState();
        // Values that differ from the fill's, so that "read" and "left alone" cannot look the
        // same: -1 against 3 for the ending index, false against true for the new entry, 30
        // against 12 for the first temperature.
        target->m_customEndingIndex = -1;
        target->m_headquartersHasNewEntry = false;
        target->m_temperatureTable.Add(30.0f);
        LogCapture log;
        target->LoadFromBuffer(StoredAsVersion(*source, c.version));
        EXPECT_FALSE(log.Contains("does not read whole")) << log.All();

        EXPECT_EQ(target->m_currentDay, 7u) << "a property of every version";
        EXPECT_EQ(target->m_victory, true);
        EXPECT_EQ(target->m_escaped, c.escapedRead);
        EXPECT_EQ(target->m_zk1AlternateVictory, c.story4Read);
        EXPECT_EQ(target->m_zk1VirelleCure, c.story4Read ? 3 : 0);
        EXPECT_EQ(target->m_layerVisibilityData.Size(), c.story4Read ? 1 : 0);
        EXPECT_EQ(target->m_customEndingIndex, c.story5Read ? 3 : -1);
        EXPECT_EQ(target->m_announcements.Size(), c.story5Read ? 1 : 0);
        EXPECT_EQ(target->m_zk2TorvikState.m_flags, c.story5Read ? 5u : 0u);
        EXPECT_EQ(target->m_headquartersHasNewEntry, c.story6Read);
        EXPECT_EQ(target->m_dwellers.Size(), c.story6Read ? 1 : 0);
        // A read replaces the list and does not add to it. With version 6 the target's single 30
        // gives way to the fill's two values, the first of them 12; had they been appended there
        // would be three.
        ASSERT_EQ(target->m_temperatureTable.Size(), c.story6Read ? 2 : 1);
        EXPECT_EQ(target->m_temperatureTable[0], c.story6Read ? 12.0f : 30.0f);
    }
}

// For a file dated old, the reader passes over six properties that such files do not hold. The
// date and the form of the bytes must agree: bytes are refused when they hold the six but the date
// says they are absent.
TEST_F(GlobalStateRecord, TheOldSaveRuleSkipsItsSixPropertiesOnlyForOldFiles)
{
    auto source = FreshState();
    Fill(*source);
    // oldForm says whether the bytes are written without the six properties, dated whether the
    // file counts as old, and read whether the load is applied to the target.
    struct Case
    {
        bool oldForm;
        bool dated;
        bool read;
    };
    const Case cases[] = {
        {true, true, true},   // an old file, as it was written
        {false, false, true}, // a newer file, read in full
        {false, true, false}, // a full form dated old does not read whole
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "old form " << c.oldForm << " dated " << c.dated);
        // Has to be set before the load, which goes by it. It stays as it is until the next case
        // sets it again or TearDown lowers it, unlike the loading flag checked after the load.
        SetOldSaveFileDated(c.dated);
        auto target = FreshState();
        LogCapture log;
        target->LoadFromBuffer(StoredAsVersion(*source, 6, c.oldForm));
        EXPECT_EQ(log.Contains("does not read whole"), !c.read);
        EXPECT_FALSE(IsOldSaveLoading()) << "the flag is down again after the load";
        // The six keep their fresh values in two situations: the rule passed over them, or the
        // whole buffer was refused. In the first case the day's other properties still arrive, so
        // m_announcements has one entry while m_dilemmas has none; in the third both are empty.
        const bool skipped = c.dated || !c.read;
        EXPECT_EQ(target->m_customEndingIndex, skipped ? -1 : 3);
        EXPECT_EQ(target->m_dilemmas.Size(), skipped ? 0 : 1);
        EXPECT_EQ(target->m_levelSequences.Size(), skipped ? 0 : 1);
        EXPECT_EQ(target->m_broadcastRadioFeedback.Size(), skipped ? 0 : 1);
        EXPECT_STREQ(target->m_currentCommentTimeline.m_timeline.c_str(), skipped ? "" : "Comments_Fill");
        EXPECT_EQ(target->m_zk2TorvikState.m_flags, skipped ? 0u : 5u);
        // Read whatever the date.
        EXPECT_EQ(target->m_announcements.Size(), c.read ? 1 : 0);
        EXPECT_EQ(target->m_usedAnnouncements.Size(), c.read ? 1 : 0);
        EXPECT_EQ(target->m_headquartersHasNewEntry, c.read);
        EXPECT_EQ(target->m_dwellers.Size(), c.read ? 1 : 0);
    }
}

// A buffer that cannot be used must not leave a half-read state behind, yet the post-load repairs
// still have to run on what is there.
TEST_F(GlobalStateRecord, AnEmptyOrDamagedBufferKeepsTheStateButStillRepairsIt)
{
    auto source = FreshState();
    Fill(*source);
    std::string bytes = SavedBytes(*source);
    struct Case
    {
        const char* what;
        std::string buffer;
        bool refused;
    };
    // An empty buffer is not counted as damage: nothing is read and no refusal is logged. The last
    // case holds a complete form followed by one zero byte, so it shows that bytes left over at
    // the end are refused as well as missing ones.
    const Case cases[] = {
        {"empty", std::string(), false},
        {"cut short", bytes.substr(0, bytes.size() / 2), true},
        {"a byte too many", bytes + '\0', true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto target = FreshState();
        // Day 12 is not the fill's 7, so a partial read of the damaged form would show. The
        // placeholder town name serves the opposite purpose: the repair empties it, which proves
        // that the repair ran although nothing was read.
        target->m_currentDay = 12;
        target->m_townName = N(DravonGlobalState::kLegacyPlaceholderTownName);
        LogCapture log;
        // Emptied for each case and just before the load, so the single call counted below belongs
        // to this load and not to the preparation or an earlier case.
        ClearGameSystemCalls();
        target->LoadFromBuffer(BufferOf(c.buffer));
        EXPECT_EQ(log.Contains("[Saves] The saved campaign state does not read whole: not applied"), c.refused);
        EXPECT_EQ(target->m_currentDay, 12u);
        EXPECT_TRUE(target->m_townName.IsEmpty()) << "the repair ran";
        EXPECT_EQ(GetGameSystemCalls().Size(), 1);
    }
}

TEST_F(GlobalStateRecord, PostLoadRepairsTownNameCustomEndingAndLegacyLayers)
{
    struct TownCase
    {
        const char* loaded;
        const char* after;
    };
    // The placeholder is matched exactly. Another case of the letters or a trailing space makes it
    // a different name, and such a name is kept as it stands.
    const TownCase towns[] = {
        {"Central Europe", ""},
        {"central europe", "central europe"},
        {"Central Europe ", "Central Europe "},
        {"Shelter_Alpha", "Shelter_Alpha"},
    };
    for (const TownCase& c : towns)
    {
        auto state = FreshState();
        state->m_townName = N(c.loaded);
        state->OnPostLoad(0);
        EXPECT_STREQ(state->m_townName.c_str(), c.after) << c.loaded;
    }

    auto state = FreshState();
    Fill(*state);
    // None of the fill's three endings has index 99. The lookup then has to give null and not an
    // entry that merely happens to be first or last.
    state->m_customEndingIndex = 99;
    state->OnPostLoad(0);
    EXPECT_EQ(state->GetCustomEnding(), nullptr) << "no entry has that index";

    // Every state without a layer is repaired: the home's, then each
    // location's (unknown templates keep theirs).
    state->m_homeEntities.m_entities[0].m_layer = DravonGameStateEntityState::kLayerUnknown;
    state->m_scavengeLocationStates[0].m_entities.m_entities[0].m_layer = DravonGameStateEntityState::kLayerUnknown;
    // Grow returns the index of the new element, and the list may move when it grows, so the
    // reference is taken after growing. This location's only state sits in the disabled list,
    // which shows that the repair goes through the disabled lists too.
    DravonScavengeLocationState& second = state->m_scavengeLocationStates[state->m_scavengeLocationStates.Grow(1, true)];
    second.m_entities.m_disabledEntities.Grow(1, true);
    LogCapture log;
    state->OnPostLoad(0);
    // One state of the home, one of the first location and the disabled one of the second make 3.
    // The capture begins after the earlier OnPostLoad, so lines from that call are not counted.
    EXPECT_EQ(log.Count(kRepairLine), 3);
}

// Pins down both halves of the reset: what goes back to its start and what survives. StartCampaign
// relies on this split, since it clears some of the survivors itself, among them m_escaped,
// m_zk1AlternateVictory and m_lastUnlockedLocationGroup.
TEST_F(GlobalStateRecord, ResetClearsTheCampaignAndKeepsWhatItMust)
{
    DravonGlobalState& state = GetDravonGlobalState();
    Fill(state);
    state.m_globalInventory.m_slotCount = 12;
    // The argument decides whether the day is published as a replacement text. With false the
    // container, emptied in SetUp, must still have no DayOfWar afterwards.
    state.Reset(false);

    // Set.
    EXPECT_EQ(state.m_currentDay, 0u);
    EXPECT_EQ(state.m_scavengeTime, 0.0f);
    EXPECT_FALSE(state.m_finished);
    EXPECT_TRUE(state.m_homeEntities.IsEmpty());
    EXPECT_EQ(state.m_homeEntities.m_entities.Size(), 0);
    EXPECT_EQ(state.m_scavengeLocationStates.Size(), 0);
    EXPECT_EQ(state.m_globalInventory.GetElements().Size(), 0);
    EXPECT_EQ(state.m_globalInventory.m_slotCount, 12) << "the stock keeps its other settings";
    // The sizes are checked in one loop, so a failure reports a size that is not 0 but not which
    // list it came from.
    for (i32 size : {state.m_unlockedScavengeLocations.Size(), state.m_winterLocationsData.Size(),
                     state.m_constantGlobalItemModifiers.Size(), state.m_locationStates.Size(),
                     state.m_layerVisibilityData.Size(), state.m_announcements.Size(),
                     state.m_usedAnnouncements.Size(), state.m_broadcastRadioFeedback.Size(),
                     state.m_levelSequences.Size(), state.m_dilemmas.Size(), state.m_additionalShelters.Size(),
                     state.m_dwellers.Size(), state.m_headquartersSeenEntries.Size()})
        EXPECT_EQ(size, 0);
    EXPECT_FALSE(state.m_isWinter);
    EXPECT_FALSE(state.m_combatGamepadUIDisplayed);
    EXPECT_TRUE(state.m_gameSetup.GetTimelineName().IsEmpty());
    EXPECT_EQ(state.m_gameSetup.m_customEndings.Size(), 0);
    EXPECT_TRUE(state.m_townName.IsEmpty());
    EXPECT_EQ(DayOfWarText(), nullptr) << "not published";

    // Kept.
    EXPECT_TRUE(state.m_victory);
    EXPECT_TRUE(state.m_escaped);
    EXPECT_TRUE(state.m_zk1AlternateVictory);
    EXPECT_TRUE(state.m_isWinterEffects);
    EXPECT_EQ(state.m_illnessProbabilityTable.Size(), 2);
    EXPECT_EQ(state.m_freezeProbabilityTable.Size(), 1);
    EXPECT_EQ(state.m_temperatureTable.Size(), 2);
    EXPECT_EQ(state.m_amChannels.Size(), 2);
    EXPECT_EQ(state.m_fmChannels.Size(), 2);
    EXPECT_EQ(state.m_logCounter, 4);
    EXPECT_EQ(state.m_zk1VirelleCure, 3);
    EXPECT_EQ(state.m_customEndingIndex, 3);
    EXPECT_STREQ(state.m_currentCommentTimeline.m_timeline.c_str(), "Comments_Fill");
    EXPECT_STREQ(state.m_currentTriggerTimeline.m_timeline.c_str(), "Triggers_Fill");
    EXPECT_EQ(state.m_zk2TorvikState.m_flags, 5u);
    EXPECT_TRUE(state.m_headquartersHasNewEntry);
    EXPECT_TRUE(state.m_justShelterChanged);
    EXPECT_EQ(state.m_lastUnlockedLocationGroup, 2);
    EXPECT_EQ(state.m_loadedOnDay, 6u);

    // The day is moved off 0 first. Publishing before the day is cleared would give "9", so the
    // text shows the order of the two steps.
    state.m_currentDay = 9;
    state.Reset(true);
    EXPECT_STREQ(DayOfWarText(), "0") << "published after the day went back to 0";
}

TEST_F(GlobalStateRecord, StartCampaignPicksTheHomeSceneByScenarioAndTimeline)
{
    gamesetuptest::AddScenario("Sc_Home", 0).m_homeSceneName = N("Scene_FromScenario");
    gamesetuptest::AddScenario("Sc_Plain", 0);
    const std::string defaultHome = kDefaultHome;
    struct Case
    {
        const char* scenario;
        const char* timeline;
        std::string town;
    };
    // The scenario's own scene comes first, so Sc_Home wins over ZK_Story1. Without one the
    // timeline name decides, compared with its case, which is why zk_story2 ends at the default.
    // The last case shows that a set-up without a scenario still goes by its timeline.
    const Case cases[] = {
        {"Sc_Home", "ZK_Story1", "Scene_FromScenario"},
        {"Sc_Plain", "ZK_Story1", DravonGlobalState::kStory1ShelterScene},
        {"Sc_Plain", "ZK_Story2", DravonGlobalState::kStory2ShelterScene},
        {"Sc_Plain", "ZK_Story3", DravonGlobalState::kStory3ShelterScene},
        {"Sc_Plain", "zk_story2", defaultHome},
        {"Sc_Plain", "Tl_Classic", defaultHome},
        {nullptr, "ZK_Story2", DravonGlobalState::kStory2ShelterScene},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << (c.scenario ? c.scenario : "no scenario") << " " << c.timeline);
        ResetHomeSceneRepeatMemory();
        DravonGameSetup setup;
        // The set-up holds a pointer to the entry in the configuration's own list. It is looked up
        // here, after both scenarios have been added, because adding to the list may move its
        // entries.
        for (const DravonScenarioDef& scenario : GetDravonScenariosConfig().m_scenarios)
        {
            if (c.scenario != nullptr && std::strcmp(scenario.m_name.c_str(), c.scenario) == 0)
                setup.m_scenarioDefinition = &scenario;
        }
        setup.SetTimelineName(N(c.timeline));
        DravonGlobalState& state = GetDravonGlobalState();
        state.StartCampaign(true, &setup);
        EXPECT_EQ(std::string(state.m_townName.c_str()), c.town);
        EXPECT_STREQ(state.m_gameSetup.GetTimelineName().c_str(), c.timeline);
    }
}

// Starts a campaign twice over a filled state, as a new game and as a loaded one. Both run the
// reset; the new game then takes the set-up, its extra shelters and a home scene, while the loaded
// one leaves these empty for the save to fill.
TEST_F(GlobalStateRecord, StartCampaignSetsAndKeepsByNewOrLoadedGame)
{
    DravonTimelineDef& timeline = gamesetuptest::AddTimeline("Tl_Move");
    // This refers into the timeline's list and is read again in the checks at the end, so no
    // further shelter may be added to the list in between.
    DravonAdditionalSheltersDef& shelter = timeline.m_additionalShelters[timeline.m_additionalShelters.Grow(1, true)];
    shelter.m_homeSceneName = N("Scene_Tower");
    shelter.m_shelterSetupName = N("TowerSetup");
    shelter.m_reqEvent.m_eventGroupId = N("Grp");
    shelter.m_reqEvent.m_eventId = N("Evt");
    shelter.m_choiceOnScavengeMap = true;
    shelter.m_wasUsed = true;
    shelter.m_invSlotCount = 17;

    for (const bool newGame : {true, false})
    {
        SCOPED_TRACE(testing::Message() << "new game " << newGame);
        DravonGlobalState& state = GetDravonGlobalState();
        Fill(state);
        // The ending lives in the state's own set-up, whose endings the reset removes. The start
        // must therefore drop the pointer, or GetCustomEnding would return an entry that is gone.
        const DravonCustomEndingDef* ending = &state.m_gameSetup.m_customEndings[0];
        state.SetCustomEnding(ending);
        DravonGameSetup setup;
        setup.SetTimelineName(N("Tl_Move"));
        ClearGameSystemCalls();
        state.StartCampaign(newGame, &setup);

        EXPECT_EQ(GetGameSystemCalls().Size(), 2) << "the start, then its reset";
        EXPECT_EQ(state.m_currentDay, 0u) << "the reset ran";
        EXPECT_STREQ(DayOfWarText(), "0");
        EXPECT_EQ(state.GetCustomEnding(), nullptr);
        // Setting the first ending replaced the fill's index 3 with that ending's own, 2. A loaded
        // game keeps this number although the pointer is dropped; a new game goes back to -1.
        EXPECT_EQ(state.m_customEndingIndex, newGame ? -1 : 2);
        EXPECT_EQ(state.m_lastUnlockedLocationGroup, 0);
        EXPECT_FALSE(state.m_escaped);
        EXPECT_FALSE(state.m_zk1AlternateVictory);
        EXPECT_TRUE(state.m_victory) << "kept";
        EXPECT_EQ(state.m_continuedGame, !newGame);
        EXPECT_FALSE(state.m_gameClockPaused);
        EXPECT_STREQ(state.m_gameSetup.GetTimelineName().c_str(), newGame ? "Tl_Move" : "");
        ASSERT_EQ(state.m_additionalShelters.Size(), newGame ? 1 : 0);
        if (newGame)
        {
            const DravonAdditionalSheltersDef& copy = state.m_additionalShelters[0];
            EXPECT_STREQ(copy.m_homeSceneName.c_str(), "Scene_Tower");
            EXPECT_STREQ(copy.m_shelterSetupName.c_str(), "TowerSetup");
            EXPECT_TRUE(copy.m_reqEvent == shelter.m_reqEvent);
            EXPECT_TRUE(copy.m_choiceOnScavengeMap);
            // The used mark is copied from the definition as it stands and is not cleared for the
            // new campaign.
            EXPECT_TRUE(copy.m_wasUsed);
            EXPECT_EQ(copy.m_invSlotCount, 17);
        }
        EXPECT_STREQ(state.m_townName.c_str(), newGame ? kDefaultHome : "") << "a loaded game takes its town from the save";
    }
}

TEST_F(GlobalStateRecord, QueriesOfTheRecord)
{
    DravonGlobalState& state = GetDravonGlobalState();
    struct TemperatureCase
    {
        std::initializer_list<float> table;
        float mean;
        bool warned;
    };
    // The two values average to (10 + 20) / 2 = 15, the same number an empty table returns, so the
    // warning is what tells these cases apart. The single -4 shows that a mean below zero is
    // returned unchanged.
    const TemperatureCase temperatures[] = {{{10.0f, 20.0f}, 15.0f, false}, {{}, 15.0f, true}, {{-4.0f}, -4.0f, false}};
    for (const TemperatureCase& c : temperatures)
    {
        state.m_temperatureTable.Free();
        for (float value : c.table)
            state.m_temperatureTable.Add(value);
        LogCapture log;
        EXPECT_EQ(state.GetAverageTemperature(), c.mean);
        EXPECT_EQ(log.Contains("[GetAverageTemperature] Warning: No temperature data, returnig 15.0f"), c.warned);
    }

    // The loaded day is 4, and the answer is true on day 5 alone: neither on the day of loading
    // nor two days later.
    state.m_currentDay = 4;
    state.MarkLoadedDay();
    EXPECT_FALSE(state.IsJustLoadedGame()) << "on the day it was loaded";
    state.m_currentDay = 5;
    EXPECT_TRUE(state.IsJustLoadedGame());
    state.m_currentDay = 6;
    EXPECT_FALSE(state.IsJustLoadedGame());

    EXPECT_FALSE(state.GetIsWinter());
    // The debug switch turns GetIsWinter on but does not reach the steal table, which follows the
    // saved m_isWinter. The summer table is therefore still expected until that member is set.
    GetDravonWinterConfig().m_debugWinter = true;
    EXPECT_TRUE(state.GetIsWinter());
    EXPECT_EQ(&state.GetCurrentStealTable(), &GetDravonScenariosConfig().m_summer);
    state.m_isWinter = true;
    EXPECT_EQ(&state.GetCurrentStealTable(), &GetDravonScenariosConfig().m_winter);

    state.SetShelterScene(N("Scene_Tower"));
    EXPECT_STREQ(state.m_townName.c_str(), "Scene_Tower");
    EXPECT_TRUE(state.IsJustShelterChanged());

    // Names that nothing in the campaign has give false or 0, so callers may ask without checking
    // first that the trigger, character or item exists.
    EXPECT_FALSE(state.IsPointInTrigger(N("NoSuchTrigger"), Vector()));
    EXPECT_FALSE(state.IsCharacterInTrigger(N("NoSuchTrigger"), N("Nobody")));
    EXPECT_EQ(state.GetShelterItemCount(N("NoSuchItem")), 0u);
}
} // namespace
