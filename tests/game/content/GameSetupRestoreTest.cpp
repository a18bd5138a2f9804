/*
 * Checks that a set-up started from catalogue names owns its copies of the timeline's rules and of
 * the radio programme, and that copying, saving and loading keep their state. SetUp fills the
 * global configurations, Play turns a set-up into a run with marks on it, and Snapshot and Read
 * take it through its solid byte form. The load tests change the catalogue or the stored version
 * before reading, which tells apart what comes from the bytes and what is rebuilt from names.
 * Loading has two stages: the class record reads the fields, then the hooks, or a call to
 * RestoreAfterLoad, fill in the rest.
 */
#include "GameSetupTestSupport.h"

#include "filesystem/checksum/LittleEndian.h"
#include "reflection/SerializationMode.h"
#include "reflection/SolidStream.h"

#include <vector>

namespace gamesetuptest
{
namespace
{
// A catalogue for the run "Frostline": its timeline with a rule of several
// kinds and a major event, its pack, sets and a radio channel of two
// events; the visits configuration's types.
class GameSetupRestore : public GameSetupTest
{
protected:
    void SetUp() override
    {
        // The base version empties the configurations, so it has to run before they are filled.
        GameSetupTest::SetUp();
        AddScenario("Frostline", 0, {"TlRun"}, "PackNorth");
        DravonTimelineDef& timeline = AddTimeline("TlRun");
        timeline.m_visitsGroupName = N("NorthVisits");
        timeline.m_warDurationInDays = 12;
        timeline.m_majorEventConfig.Grow(1, true);
        timeline.m_majorEventConfig[0].m_day = 4;
        DravonEventOnDayBeginDef& dayBegin = timeline.m_eventsOnDayBegin[timeline.m_eventsOnDayBegin.Grow(1, true)];
        dayBegin.m_eventGroupId = N("Dawn");
        // Name lists inside the rules, here and in the disappearance below, let the tests see that
        // a copy reaches the nested lists too.
        dayBegin.m_reqNotEventName.Add(N("Dusk"));
        DravonTimelineDwellerDisappearDef& gone =
            timeline.m_dwellerDisappears[timeline.m_dwellerDisappears.Grow(1, true)];
        gone.m_disappearDwellerName = N("Ana");
        gone.m_disapearItemNames.Add(N("Locket"));
        timeline.m_unlockLocationsOnStoryItemUse.Grow(1, true);
        timeline.m_customEndings.Grow(1, true);
        timeline.m_customEndings[0].m_texts.Add(N("Ending_Text"));
        DravonVanishItemDefinition& vanish = timeline.m_vanishItems[timeline.m_vanishItems.Grow(1, true)];
        vanish.m_itemTags.Add(N("Food"));
        AddPack("PackNorth", 0, {"Mill", "Depot"});
        DynarraySafe<DravonInitialShelterSetup>& shelters = GetDravonScenariosConfig().m_shelterSetups;
        DravonInitialShelterSetup& shelter = shelters[shelters.Grow(1, true)];
        // AddScenario refers to its shelter set-up by this name, so the two must match for the
        // scene name to be found.
        shelter.m_name = N("CellarSetup");
        shelter.m_sceneSetupName = N("CellarScene");
        AddRadioChannel("FM1", "TlRun", {RadioEvent("Alpha", 1, 0), RadioEvent("Bravo", 1, 0)});
        // Two types, which is the count the tests expect from GetVisitTypes after one build and
        // after a load.
        for (u32 type : {kVisitTypeTrader, kVisitTypeDweller})
        {
            DravonVisitTypeInfo* info = new DravonVisitTypeInfo();
            info->m_type = type;
            GetDravonVisitsSystemConfig().m_visitTypes.Add(info);
        }
    }

    // The set-up's solid form in `mode`, through its class record.
    static std::vector<u8> Snapshot(DravonGameSetup& setup, u32 mode)
    {
        const RTTIClass* record = setup.GetRTTIClass();
        const u32 size = record->MeasureSolidProperties(RTTIObjectAddress(&setup), mode);
        // The buffer has exactly the measured size, so measuring and writing must use the same
        // mode, with no change to the set-up in between.
        std::vector<u8> bytes(size);
        SolidWriter writer(bytes.data(), size, mode);
        setup.SolidSerializeProperties(writer);
        return bytes;
    }
    // Reads `bytes` as an object of its own (hooks included).
    static bool Read(DravonGameSetup& setup, const std::vector<u8>& bytes, u32 mode)
    {
        SolidReader reader(bytes.data(), static_cast<u32>(bytes.size()), mode);
        // Goes through the object's own method; calling the class record directly, as the
        // version-5 test also does, reads the fields without the hooks.
        return setup.SolidDeserializeProperties(reader);
    }
    // A running game: set up, a rule and a dweller disappearance used, the
    // first broadcast heard on day 1, the vanishing rule valued.
    static void Play(DravonGameSetup& setup)
    {
        // Comes first because it fills the lists that are indexed below.
        setup.SetUpNewGame(N("Frostline"));
        setup.m_eventsOnDayBegin[0].m_isUsed = true;
        // A disappearance is marked the other way round from the other rules: m_active starts true
        // and turns false once used.
        setup.m_dwellerDisappears[0].m_active = false;
        setup.m_unlockLocationsOnStoryItemUse[0].m_isUsed = true;
        // With markHeard set, this puts day 1 on Alpha, the first event of the list, and leaves
        // its speech comment in the set-up.
        ASSERT_NE(setup.GetRadioEvent(N("FM1"), 1, nullptr, true, nullptr), nullptr);
        setup.GetTimeline().m_vanishItemRules[0].m_value = 42;
    }
};

TEST_F(GameSetupRestore, BuildingTwiceAppendsTheCopiesAndTheProgrammeAndReplacesTheRest)
{
    DravonGameSetup setup;
    setup.SetUpNewGame(N("Frostline"));
    // SetUpNewGame has already built once, so this is the second build. Lists that are appended to
    // go from 1 to 2, while those that are replaced keep the count of a single build.
    setup.BuildFromNames();
    EXPECT_EQ(setup.m_eventsOnDayBegin.Size(), 2);
    EXPECT_EQ(setup.m_dwellerDisappears.Size(), 2);
    EXPECT_EQ(setup.m_customEndings.Size(), 2);
    EXPECT_EQ(setup.GetRadioChannelEvents().Size(), 2);
    EXPECT_EQ(setup.GetTimeline().m_majorEvents.Size(), 1);
    EXPECT_EQ(setup.GetTimeline().m_vanishItemRules.Size(), 1);
    // Mill and Depot from the pack; appending would have given 4.
    EXPECT_EQ(setup.GetLocationCount(), 2u);
    EXPECT_EQ(setup.GetVisitTypes().Size(), 2);
    EXPECT_EQ(setup.GetInitialShelterSetup().m_sceneSetupName, N("CellarScene"));
}

TEST_F(GameSetupRestore, CopiesAreTheSetupsOwnAndCopyingASetupKeepsEverything)
{
    DravonGameSetup setup;
    Play(setup);
    const DravonTimelineDef& definition = *GetDravonScenariosConfig().FindTimeline(N("TlRun"));
    // Play marked the set-up's rules as used, and the catalogue's definition must still show them
    // fresh, or the next new game would start with spent rules.
    EXPECT_FALSE(definition.m_eventsOnDayBegin[0].m_isUsed);
    EXPECT_TRUE(definition.m_dwellerDisappears[0].m_active);
    ASSERT_EQ(setup.m_eventsOnDayBegin[0].m_reqNotEventName.Size(), 1);
    EXPECT_EQ(setup.m_eventsOnDayBegin[0].m_reqNotEventName[0], N("Dusk"));
    EXPECT_EQ(setup.m_dwellerDisappears[0].m_disapearItemNames[0], N("Locket"));

    setup.SetForceNewContent(true);
    // This value and the comment below differ from the catalogue, so finding them in the copy
    // shows that they were copied and not built again from the names.
    setup.GetTimeline().m_vanishItemRules[0].m_valuePercentage = 0.25f;
    setup.GetRadioChannelEvents()[0].m_events[0].m_comment = N("Editor note");
    const DravonGameSetup copy(setup);
    EXPECT_EQ(copy.GetScenarioName(), N("Frostline"));
    EXPECT_EQ(copy.GetScenarioDefinition(), setup.GetScenarioDefinition());
    EXPECT_TRUE(copy.IsForceNewContent());
    EXPECT_TRUE(copy.m_eventsOnDayBegin[0].m_isUsed);
    EXPECT_FALSE(copy.m_dwellerDisappears[0].m_active);
    EXPECT_EQ(copy.GetRadioChannelEvents()[0].m_events[0].m_firstDay, 1);
    EXPECT_EQ(copy.GetRadioChannelEvents()[0].m_events[0].m_comment, N("Editor note"));
    EXPECT_EQ(copy.GetTimeline().m_vanishItemRules[0].m_value, 42);
    EXPECT_EQ(copy.GetTimeline().m_vanishItemRules[0].m_valuePercentage, 0.25f);
    EXPECT_EQ(copy.GetInitialShelterSetup().m_sceneSetupName, N("CellarScene"));
    EXPECT_EQ(copy.GetVisitTypes().Size(), 2);
    // RadioEvent uses one text for both the event name and the speech comment, so hearing Alpha
    // leaves "Alpha" here.
    EXPECT_EQ(copy.GetLastRadioSpeechComment(), N("Alpha"));
}

TEST_F(GameSetupRestore, AStateSnapshotRoundTripKeepsTheCopiesTheirMarksAndTheHeardEvents)
{
    DravonGameSetup setup;
    Play(setup);
    const std::vector<u8> bytes = Snapshot(setup, kModeSkipFlagged);
    // What the catalogue says now must not leak into the loaded run.
    DravonTimelineDef& definition = GetDravonScenariosConfig().m_timelines[0];
    // With a second rule and 30 days instead of 12, a load that read the timeline again would show
    // 2 rules and 30 days.
    definition.m_eventsOnDayBegin.Grow(1, true);
    definition.m_warDurationInDays = 30;

    DravonGameSetup loaded;
    ASSERT_TRUE(Read(loaded, bytes, kModeSkipFlagged));
    EXPECT_EQ(loaded.m_eventsOnDayBegin.Size(), 1);
    EXPECT_TRUE(loaded.m_eventsOnDayBegin[0].m_isUsed);
    EXPECT_FALSE(loaded.m_dwellerDisappears[0].m_active);
    EXPECT_TRUE(loaded.m_unlockLocationsOnStoryItemUse[0].m_isUsed);
    EXPECT_EQ(loaded.m_customEndings.Size(), 1);
    ASSERT_EQ(loaded.GetRadioChannelEvents().Size(), 1);
    EXPECT_EQ(loaded.GetRadioChannelEvents()[0].m_events.Size(), 2);
    EXPECT_EQ(loaded.GetRadioChannelEvents()[0].m_events[0].m_firstDay, 1);
    EXPECT_EQ(loaded.GetTimeline().m_warDurationInDays, 12u);
    EXPECT_EQ(loaded.GetTimeline().m_vanishItemRules[0].m_value, 42);
    EXPECT_EQ(loaded.GetVisitsGroupName(), N("NorthVisits"));
    EXPECT_EQ(loaded.GetTimelineDefinitionName(), N("TlRun"));
    // What is not stored comes back from the names.
    EXPECT_EQ(loaded.GetVisitTypes().Size(), 2);
    EXPECT_EQ(loaded.GetInitialShelterSetup().m_sceneSetupName, N("CellarScene"));
    // The scenario name is not part of this form and stays empty after a load, although the visit
    // types and the shelter set-up are filled in again.
    EXPECT_TRUE(loaded.GetScenarioName().IsEmpty());
    // The broadcast heard on day 1 repeats on day 2 after Bravo.
    EXPECT_EQ(loaded.GetRadioEvent(N("FM1"), 2, nullptr, true, nullptr)->m_eventAfterListen, N("Bravo"));

    // A second read into the same set-up changes nothing.
    ASSERT_TRUE(Read(loaded, bytes, kModeSkipFlagged));
    // Reading replaces the stored lists, and the restore step adds no copies on top, unlike a
    // second BuildFromNames.
    EXPECT_EQ(loaded.m_eventsOnDayBegin.Size(), 1);
    EXPECT_EQ(loaded.GetRadioChannelEvents().Size(), 1);
}

TEST_F(GameSetupRestore, AVersionFiveSetupRebuildsItsCopiesFromItsNamesOnce)
{
    DravonGameSetup setup;
    Play(setup);
    // The version-5 form: the same payload without the stored copies and
    // the two names that came with version 6.
    DravonGameSetup older(setup);
    // Emptying these eleven lists and the two names turns the version-6 part into zeros, which can
    // then be recognised and cut off.
    older.m_debugVisits.Free();
    older.m_memoryHoles.Free();
    older.m_dwellerDisappears.Free();
    older.m_initialParameters.Free();
    older.m_eventsOnDayBegin.Free();
    older.m_unlockLocationsOnEvent.Free();
    older.m_unlockLocationsOnStoryItemUse.Free();
    older.m_eventsOnStoryItemUse.Free();
    older.m_variousOptions.Free();
    older.m_customTraumaOnDwellerDeath.Free();
    older.m_customEndings.Free();
    older.m_visitsGroupName = NameString();
    older.m_timelineDefinitionName = NameString();
    std::vector<u8> bytes = Snapshot(older, kModeSkipFlagged);
    // The form opens with two 32-bit little-endian values, the level marker and the version, so
    // more than 8 bytes must exist before they are read.
    ASSERT_GT(bytes.size(), 8u);
    ASSERT_EQ(LoadLE32(bytes.data()), kSolidLevelMarker);
    // Another version stops the test here, because the cut below relies on the version-6 part
    // being the last one in the bytes.
    ASSERT_EQ(LoadLE32(bytes.data() + 4), 6u);
    // From here on a reader takes the payload for version 5 and stops before the newer part, which
    // is still in the buffer until the resize.
    StoreLE32(bytes.data() + 4, 5);
    // A version-5 read stops where the version-6 part begins: eleven empty
    // lists and two empty names, all zero bytes, which are cut off.
    {
        DravonGameSetup probe;
        SolidReader reader(bytes.data(), static_cast<u32>(bytes.size()), kModeSkipFlagged);
        // The class record is used directly because only the position where reading stops is
        // wanted; the probe itself is thrown away.
        ASSERT_TRUE(probe.GetRTTIClass()->SolidDeserializeProperties(reader, RTTIObjectAddress(&probe)));
        // The list counts alone take 11 times 4 bytes, 44 in all. The two names come on top, so
        // this is a lower bound.
        ASSERT_GE(bytes.size() - reader.GetPosition(), 11u * 4u);
        for (size_t i = reader.GetPosition(); i < bytes.size(); ++i)
        {
            // A byte other than zero would mean that a list was left filled or that the cut falls
            // in the wrong place.
            ASSERT_EQ(bytes[i], 0);
        }
        bytes.resize(reader.GetPosition());
    }

    DravonGameSetup loaded;
    ASSERT_TRUE(Read(loaded, bytes, kModeSkipFlagged));
    // Fresh copies of the timeline's rules, once; the stored programme
    // and calendar as they were.
    ASSERT_EQ(loaded.m_eventsOnDayBegin.Size(), 1);
    // The marks set by Play were in the part cut off, so the rebuilt rules are fresh: unused, and
    // the disappearance active.
    EXPECT_FALSE(loaded.m_eventsOnDayBegin[0].m_isUsed);
    EXPECT_TRUE(loaded.m_dwellerDisappears[0].m_active);
    EXPECT_EQ(loaded.m_customEndings.Size(), 1);
    EXPECT_EQ(loaded.GetVisitsGroupName(), N("NorthVisits"));
    EXPECT_EQ(loaded.GetTimelineDefinitionName(), N("TlRun"));
    // The programme lies in the version-5 part, so it keeps the day on which Alpha was heard, and
    // a size of 1 shows that the rebuild did not append the channel again.
    ASSERT_EQ(loaded.GetRadioChannelEvents().Size(), 1);
    EXPECT_EQ(loaded.GetRadioChannelEvents()[0].m_events[0].m_firstDay, 1);
    EXPECT_EQ(loaded.GetTimeline().m_vanishItemRules[0].m_value, 42);

    // The campaign's path: the set-up read embedded (no hooks), then
    // restored by hand.
    DravonGameSetup embedded;
    SolidReader reader(bytes.data(), static_cast<u32>(bytes.size()), kModeSkipFlagged);
    ASSERT_TRUE(embedded.GetRTTIClass()->SolidDeserializeProperties(reader, RTTIObjectAddress(&embedded)));
    // Still empty after the fields are read: the copies come from the restore step, which the
    // owner of an embedded set-up has to call itself.
    EXPECT_TRUE(embedded.m_eventsOnDayBegin.IsEmpty());
    embedded.RestoreAfterLoad();
    EXPECT_EQ(embedded.m_eventsOnDayBegin.Size(), 1);
    EXPECT_EQ(embedded.GetRadioChannelEvents().Size(), 1);
}
} // namespace
} // namespace gamesetuptest
