// The scene versions of a location state: the random choice (scene versions
// only), the choice by name (the last match, logged misses), the getters'
// fallbacks and the version whose texts the story shows.
#include "LocationSceneFiles.h"
#include "core/random/RandomMWC.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonLocationPackConfig.h"
#include "game/shelter/DravonLocationStateInfo.h"
#include "game/story/DravonDiary.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <set>

namespace locationversionstest
{
// Runs one location state over a record of five versions built in memory: indices 0 and 1 are
// scene versions, 2 to 4 are reached by name only. The tests set the main and the alternate index,
// through SelectVersion or by hand, and then read the getters. The global state, the diary and the
// MWC generator outlive a test, so the fixture clears the first two around each test, and exact
// draws are seeded just beforehand. The last test takes the other route: it writes the record to a
// scene file and constructs states from a pack entry.
constexpr const char* kNotFound = "WARNING!: scene version [Missing] not found on scene [Depot]!";

class LocationVersions : public ::testing::Test
{
protected:
    // The scenario name and the logged events decide which version's texts are shown, so leftovers
    // from another test would change the results here.
    void SetUp() override
    {
        GetDravonGlobalState().Clear();
        GetDravonDiary().Clear();
        // Two scene versions, three more by name only, the second scene
        // version's name used again by the last one.
        State.m_config = LoadedLocation("Depot", {LocationVersion("Day"), LocationVersion("Night")},
                                        {LocationVersion("Flooded"), LocationVersion("Burnt"), LocationVersion("Night")});
    }
    void TearDown() override
    {
        GetDravonGlobalState().Clear();
        GetDravonDiary().Clear();
    }

    // GoogleTest makes a new fixture for each test, so indices and record edits made in one test
    // do not reach the next.
    DravonLocationStateInfo State;
};

TEST_F(LocationVersions, ARandomChoiceDrawsOnlySceneVersionsAndNamesReachTheRest)
{
    std::set<i32> drawn;
    for (u32 seed = 1; seed <= 64; ++seed)
    {
        SeedRandomMWC(seed, seed * 31 + 7);
        drawn.insert(State.SelectRandomVersion(false));
        // The empty name asks for a draw instead of a lookup, and true sends the result to the
        // alternate index. Both ways of drawing feed the same set, which must end up holding 0 and
        // 1 and nothing from 2 to 4.
        State.SelectVersion(NameString(), true);
        drawn.insert(State.m_alternateLocationVersionIndex);
    }
    EXPECT_EQ(drawn, (std::set<i32>{0, 1}));

    // One MWC value, its remainder by the two scene versions.
    SeedRandomMWC(99, 5);
    const u32 value = RandomMWC();
    // Seeding with the same pair again replays the value just read; otherwise the pick would use
    // the one after it.
    SeedRandomMWC(99, 5);
    EXPECT_EQ(State.m_config.PickRandomVersion(), static_cast<i32>(value % 2));

    const struct
    {
        const char* name;
        i32 index;
    } byName[] = {{"Day", 0}, {"Flooded", 2}, {"Burnt", 3}, {"Night", 4}};
    // "Night" stands at 1 and at 4, and the lookup must give 4. The name alone would match either
    // entry, hence the check of the index as well.
    for (const auto& c : byName)
    {
        SCOPED_TRACE(c.name);
        State.SelectVersion(NameString(c.name), false);
        EXPECT_EQ(State.m_locationVersionIndex, c.index) << "the last version of the name";
        EXPECT_EQ(State.GetLocationVersionName(), NameString(c.name));
    }
}

TEST_F(LocationVersions, AMissingNameIsLoggedAndLeavesOnlyItsOwnIndexUnset)
{
    State.SelectVersion(NameString("Day"), false);
    State.SelectVersion(NameString("Burnt"), true);
    LogCapture log;
    // The alternate index goes from 3 to -1, while the main one keeps the 0 that "Day" gave it.
    State.SelectVersion(NameString("Missing"), true);
    EXPECT_EQ(State.m_alternateLocationVersionIndex, -1);
    EXPECT_EQ(State.m_locationVersionIndex, 0);
    EXPECT_EQ(log.Count(kNotFound), 1) << log.All();

    State.SelectVersion(NameString("Missing"), false);
    EXPECT_EQ(State.m_locationVersionIndex, -1);
    EXPECT_EQ(State.GetCurrentVersion(), nullptr);
    // The same capture is still running, so the count includes the first miss.
    EXPECT_EQ(log.Count(kNotFound), 2) << log.All();

    // A record that did not load has nothing to draw: -1, and no draw taken.
    State.m_config.m_loaded = false;
    SeedRandomMWC(3, 4);
    // Reads the value that follows this seed, then seeds again. Had the failed choice taken a
    // draw, the later RandomMWC() would return the second value instead.
    const u32 next = RandomMWC();
    SeedRandomMWC(3, 4);
    EXPECT_EQ(State.SelectRandomVersion(false), -1);
    EXPECT_EQ(RandomMWC(), next);
    DravonLocationStateInfo empty;
    EXPECT_EQ(empty.SelectRandomVersion(false), -1);
}

TEST_F(LocationVersions, GettersFallBackToTheLocationsValues)
{
    DravonLocationConfig& config = State.m_config;
    config.m_spokenComment.Set("Depot_Comment");
    config.m_ambientEntryName.Set("Ambient_Depot");
    config.m_displayGamepadCombatUI = true;
    DravonLocationVersionDef& day = config.m_allVersions[0];
    day.m_spokenComment.Set("Day_Comment");
    day.m_initialSetupName.Set("Day_Setup");
    day.m_versionTitle.Set("Day_Title");
    day.m_musicList.Add(NameString("Day_Music"));
    day.m_displayGamepadCombatUI = false;
    DravonLocationVersionDef& night = config.m_allVersions[1];
    night.m_ambientEntryName.Set("Ambient_Night");
    night.m_displayGamepadCombatUI = true;

    struct Seen
    {
        const char* comment;
        const char* ambient;
        const char* setup;
        const char* title;
        bool music;
        bool gamepadUI;
    };
    auto seen = [this]()
    {
        return Seen{State.GetSpokenComment().c_str(), State.GetAmbientEntryName().c_str(),
                    State.GetInitialSetupName(),      State.GetVersionTitle().c_str(),
                    State.GetMusicList() != nullptr,  State.GetDisplayGamepadCombatUI()};
    };
    // Index 7 lies past the five versions and must behave like -1. Set-up and title have no value
    // on the location, so they fall back to empty strings. "Night" is given no track here but
    // still returns a list: null stands for having no version. The flag has no unset state, so the
    // false of "Day" wins over the location's true.
    const struct
    {
        i32 index;
        Seen expected;
    } cases[] = {
        {0, {"Day_Comment", "Ambient_Depot", "Day_Setup", "Day_Title", true, false}},
        {1, {"Depot_Comment", "Ambient_Night", "", "", true, true}},
        {-1, {"Depot_Comment", "Ambient_Depot", "", "", false, true}},
        {7, {"Depot_Comment", "Ambient_Depot", "", "", false, true}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.index);
        State.m_locationVersionIndex = c.index;
        const Seen got = seen();
        EXPECT_STREQ(got.comment, c.expected.comment);
        EXPECT_STREQ(got.ambient, c.expected.ambient);
        EXPECT_STREQ(got.setup, c.expected.setup);
        EXPECT_STREQ(got.title, c.expected.title);
        EXPECT_EQ(got.music, c.expected.music);
        EXPECT_EQ(got.gamepadUI, c.expected.gamepadUI) << "the version's flag even when false";
    }
    EXPECT_EQ(State.GetLootGenerator(), nullptr) << "a version that names no generator has none";
}

TEST_F(LocationVersions, TheStoryChoosesWhichVersionsTextsAreShown)
{
    DravonLocationConfig& config = State.m_config;
    config.m_description.Set("Depot_Desc");
    config.m_bigDescription.Set("Depot_Big");
    config.m_allVersions[0].m_bigDescription.Set("Day_Big");
    config.m_allVersions[0].m_description.Set("Day_Desc");
    // "Burnt" gets only a big description, so whenever it is the version shown, the plain
    // description comes from the location.
    config.m_allVersions[3].m_bigDescription.Set("Burnt_Big");
    State.SelectVersion(NameString("Day"), false);
    State.SelectVersion(NameString("Burnt"), true);

    // Under ZK_Story1 the alternate version, "Burnt", is shown until the memory hole event is
    // logged; under ZK_Story2 it is shown only after the broadcasting event. The scenario name is
    // case-sensitive, and the ZK_Story2 event changes nothing under ZK_Story3.
    const struct
    {
        const char* scenario;
        const char* eventGroup;
        const char* event;
        const char* big;
        const char* description;
    } cases[] = {
        {"", nullptr, nullptr, "Day_Big", "Day_Desc"},
        {"ZK_Story1", nullptr, nullptr, "Burnt_Big", "Depot_Desc"},
        {"ZK_Story1", "ZK_Story1_Shelter_events", "ZK_Story1_Memory_hole", "Day_Big", "Day_Desc"},
        {"zk_story1", nullptr, nullptr, "Day_Big", "Day_Desc"},
        {"ZK_Story2", nullptr, nullptr, "Day_Big", "Day_Desc"},
        {"ZK_Story2", "ZK_Story2_Warning", "ZK_Story2_ContinueBroadcasting", "Burnt_Big", "Depot_Desc"},
        {"ZK_Story3", "ZK_Story2_Warning", "ZK_Story2_ContinueBroadcasting", "Day_Big", "Day_Desc"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.scenario) + " " + (c.event ? c.event : "-"));
        // Logged events stay in the diary, so each row has to start from an empty one.
        GetDravonDiary().Clear();
        GetDravonGlobalState().GetGameSetup().SetScenarioName(NameString(c.scenario));
        if (c.event != nullptr)
            GetDravonDiary().LogQuestEvent(NameString(c.eventGroup), NameString(c.event), true, 0);
        EXPECT_STREQ(State.GetBigDescription().c_str(), c.big);
        EXPECT_STREQ(State.GetDescription().c_str(), c.description);
    }

    // Without a version of the chosen index, the location's own texts.
    GetDravonGlobalState().GetGameSetup().SetScenarioName(NameString("ZK_Story1"));
    GetDravonDiary().Clear();
    // ZK_Story1 without its event still picks the alternate index. With that at -1 the text comes
    // from the location, not from "Day", although the main index is still 0.
    State.m_alternateLocationVersionIndex = -1;
    EXPECT_STREQ(State.GetBigDescription().c_str(), "Depot_Big");
}
TEST_F(LocationVersions, AStateForAPackEntryReadsItsScenesRecord)
{
    LocationSceneFiles files;
    ASSERT_TRUE(files.IsMounted());
    files.WriteRecord("Depot", State.m_config);
    DravonScavengeLocationEntry entry;
    entry.m_name.Set("Depot");

    const struct
    {
        const char* version;
        i32 index;
        bool warned;
    } cases[] = {{"", -1, false}, {"Night", 4, false}, {"Day", 0, false}, {"Missing", -1, true}};
    // Here an empty version name leaves the index at -1 without a warning, unlike SelectVersion,
    // which draws for it. "Night" again resolves to its last entry, 4.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.version);
        // A new capture for each row keeps the warning of one row out of the next row's count.
        LogCapture log;
        DravonLocationStateInfo state(entry, NameString(c.version));
        EXPECT_TRUE(state.m_config.m_loaded);
        EXPECT_EQ(state.m_config.m_allVersions.Size(), 5);
        EXPECT_EQ(state.m_locationVersionIndex, c.index);
        EXPECT_EQ(state.m_alternateLocationVersionIndex, -1);
        EXPECT_FLOAT_EQ(state.m_initialTotalValue, -1.0f);
        EXPECT_FLOAT_EQ(state.m_currentTotalValue, -1.0f);
        EXPECT_EQ(state.m_group, 0);
        EXPECT_EQ(log.Count(kNotFound), c.warned ? 1 : 0) << log.All();
    }

    // A scene without its record: a state with no versions to choose.
    entry.m_name.Set("Nowhere");
    DravonLocationStateInfo nowhere(entry, NameString());
    EXPECT_FALSE(nowhere.m_config.m_loaded);
    EXPECT_EQ(nowhere.SelectRandomVersion(false), -1);
    // Filling a state whose record did not load must leave the loot pool and the spawns empty.
    nowhere.InitialiseContents();
    EXPECT_TRUE(nowhere.m_lootItemPool.IsEmpty());
    EXPECT_TRUE(nowhere.m_characterSpawns.IsEmpty());
}
} // namespace locationversionstest
