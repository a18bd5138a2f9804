// The scavenge locations configuration's look-ups (handles compared), its
// blocking test (names compared as text ignoring case, inclusive day
// ranges), the list component's switch, and the sample file as the data
// build converts it.
#include "game/config/ScratchCommonMount.h"
#include "game/content/DravonGameSetup.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScavengeLocationsConfig.h"

#include <gtest/gtest.h>

#include <memory>

namespace scavengelocationsqueriestest
{
// The defaults give an entry without a version that fighting cannot block; tests name only what
// they are about.
DravonScavengeLocationEntry Entry(const char* name, const char* version = "", bool blocking = false)
{
    DravonScavengeLocationEntry entry;
    entry.m_name.Set(name);
    entry.m_locationVersionName.Set(version);
    entry.m_blockingAvaliable = blocking;
    return entry;
}

class ScavengeLocationsQueries : public ::testing::Test
{
protected:
    // The global state and the configuration are shared by the whole process, so they are emptied
    // before and after each test. The switch test relies on this when it expects no packs.
    void SetUp() override
    {
        GetDravonGlobalState().Clear();
        GetDravonScavengeLocationsConfig().Reset();
    }
    void TearDown() override
    {
        GetDravonGlobalState().Clear();
        GetDravonScavengeLocationsConfig().Reset();
    }

    // The running game plays a pack of these entries, with fighting from
    // day `from` to day `to`.
    static void PlayPack(std::initializer_list<DravonScavengeLocationEntry> entries, i32 from, i32 to)
    {
        // The pack is filled in the configuration first, because the set-up is given only its name
        // and BuildFromNames has to find it there. The blocking rule is added to the timeline
        // after that build.
        DynarraySafe<DravonLocationPackConfig>& packs = GetDravonScavengeLocationsConfig().m_locationPacks;
        DravonLocationPackConfig& pack = packs[packs.Grow(1, true)];
        pack.m_name.Set("Played");
        for (const DravonScavengeLocationEntry& entry : entries)
            pack.m_entries.Add(entry);
        DravonGameSetup& setup = GetDravonGlobalState().GetGameSetup();
        setup.GetInfo().m_locationPackName.Set("Played");
        setup.BuildFromNames();
        DravonBlockingLocationsRule& rule =
            setup.GetTimeline().m_blockingLocationsRules[setup.GetTimeline().m_blockingLocationsRules.Grow(1, true)];
        rule.m_from = from;
        rule.m_to = to;
    }
};

TEST_F(ScavengeLocationsQueries, AnEntryIsFoundOnlyByBothItsNames)
{
    DravonLocationPackConfig pack;
    pack.m_entries.Add(Entry("Depot", "Day"));
    pack.m_entries.Add(Entry("Depot", "Night"));
    pack.m_entries.Add(Entry("Depot", "Night", true));
    pack.m_entries.Add(Entry("Mill"));
    // Entries 1 and 2 have the same two names and differ only in the blocking flag; the first of
    // them in the list is returned.
    EXPECT_EQ(pack.FindEntry(NameString("Depot"), NameString("Night")), &pack.m_entries[1]);
    EXPECT_EQ(pack.FindEntry(NameString("Depot"), NameString("Day")), &pack.m_entries[0]);
    // An empty version is compared like any other name: it finds an entry without a version, but
    // it is no wildcard, as the next check shows.
    EXPECT_EQ(pack.FindEntry(NameString("Mill"), NameString()), &pack.m_entries[3]);
    EXPECT_EQ(pack.FindEntry(NameString("Depot"), NameString()), nullptr) << "another version is no match";
    EXPECT_EQ(pack.FindEntry(NameString("depot"), NameString("Night")), nullptr) << "handles, not texts";
    EXPECT_EQ(pack.FindEntry(NameString("Mill"), NameString("Day")), nullptr);
}

TEST_F(ScavengeLocationsQueries, FightingBlocksOnlyEntriesThatAllowItOnTheRangesDays)
{
    DravonScavengeLocationsConfig& config = GetDravonScavengeLocationsConfig();
    // The asked entry allows blocking itself, yet the answer is false, since only locations of the
    // played set-up are considered.
    EXPECT_FALSE(config.IsLocationBlocked(Entry("Depot", "", true))) << "no location in the set-up";

    // "Depot" can be blocked and "Mill" cannot, with fighting from day 3 to day 5. Days 3 and 5
    // therefore block "Depot" while 2 and 6 do not. "Lake" is not in the pack, and "Depots" shows
    // that the whole name has to match, not just its beginning.
    PlayPack({Entry("Depot", "", true), Entry("Mill")}, 3, 5);
    const struct
    {
        const char* location;
        u32 day;
        bool blocked;
    } cases[] = {
        {"Depot", 2, false}, {"Depot", 3, true},  {"Depot", 4, true}, {"Depot", 5, true},
        {"Depot", 6, false}, {"DEPOT", 4, true},  {"dePot", 3, true}, {"Mill", 4, false},
        {"Lake", 4, false},  {"Depots", 4, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.location) + " on day " + std::to_string(c.day));
        GetDravonGlobalState().SetCurrentDay(c.day);
        // The set-up's entry answers, not the asked one's own flag.
        EXPECT_EQ(config.IsLocationBlocked(Entry(c.location, "Other", false)), c.blocked);
    }
}

TEST_F(ScavengeLocationsQueries, TheListComponentHandsOnOnlyTheSwitch)
{
    // The source differs from the global configuration in three ways, the switch, a text and a
    // pack, so that copying more than the switch would be noticed.
    auto embedded = std::make_unique<DravonScavengeLocationsConfig>();
    embedded->m_allUnlocked = true;
    embedded->m_blockedLocationsDescText.Set("Embedded/Blocked");
    embedded->m_locationPacks.Grow(1, true);
    DravonScavengeLocationsConfig& config = GetDravonScavengeLocationsConfig();
    // Kept as a copy to compare with after the call, whatever the text was.
    const NameString blocked = config.m_blockedLocationsDescText;
    config.SetAllUnlocked(*embedded);
    EXPECT_TRUE(config.m_allUnlocked);
    EXPECT_EQ(config.m_blockedLocationsDescText, blocked);
    EXPECT_TRUE(config.m_locationPacks.IsEmpty());
}

TEST(SampleScavengeLocations, TheSamplePackHoldsTheWarsTwoPlacesAndTheDescriptionVocabulary)
{
    // The mount has to stand before the sample is written into it, and Load reads the file from
    // there.
    ScratchCommonMount mount;
    ASSERT_TRUE(mount.IsMounted());
    mount.WriteBuiltSample("ScavengeLocationsConfig.bin.xml");
    // A configuration of its own, so loading the sample leaves the global one untouched.
    auto config = std::make_unique<DravonScavengeLocationsConfig>();
    ASSERT_TRUE(config->Load());

    // The war's two places, both open from the start: the scrappers' store
    // and the quiet house (the location whose Name is the scene "Ruins").
    const DravonLocationPackConfig* pack = config->FindLocationPack(NameString("SamplePack"));
    ASSERT_NE(pack, nullptr);
    ASSERT_EQ(pack->m_entries.Size(), 2);
    // Both places are listed without a version, so they are asked for with an empty one.
    const DravonScavengeLocationEntry* warehouse = pack->FindEntry(NameString("Warehouse"), NameString());
    ASSERT_NE(warehouse, nullptr);
    EXPECT_EQ(warehouse->m_group, 0);
    EXPECT_TRUE(warehouse->m_countVisits);
    ASSERT_EQ(warehouse->m_additionalDescription.Size(), 1);
    EXPECT_EQ(warehouse->m_additionalDescription[0].m_eventName, NameString("Sample_Warehouse_Fire"));
    const DravonScavengeLocationEntry* ruins = pack->FindEntry(NameString("Ruins"), NameString());
    ASSERT_NE(ruins, nullptr);
    EXPECT_EQ(ruins->m_group, 0);
    EXPECT_EQ(pack->FindEntry(NameString("Boathouse"), NameString()), nullptr) << "a place without a scene";
    ASSERT_EQ(pack->m_groups.Size(), 1);
    EXPECT_EQ(pack->m_groups[0].m_group, 0);
    // The entries' group 0 needs no locations unlocked first, which is what keeps both places open
    // from the start.
    EXPECT_EQ(pack->m_groups[0].m_requiredUnlockedLocations, 0);
    // The custom wars' pack keeps its own places.
    const DravonLocationPackConfig* custom = config->FindLocationPack(NameString("CustomWarPack"));
    ASSERT_NE(custom, nullptr);
    // The same look-up that gave null in the sample pack succeeds here, so the place is missing
    // from that pack only.
    EXPECT_NE(custom->FindEntry(NameString("Boathouse"), NameString()), nullptr);

    const DravonLocationDescriptionConfig& words = config->m_descriptionConfig;
    const DravonLocationDescriptionItemCategoryDef* food = words.FindCategory(NameString("Food"));
    ASSERT_NE(food, nullptr);
    NameString tag;
    // A quantity becomes text in two steps: the category turns 5 into the tag "Some", then the tag
    // leads to the localised text. The return value tells whether a tag was found; the tag itself
    // comes back through the argument.
    ASSERT_TRUE(food->FindQuantityTag(5, tag));
    EXPECT_EQ(tag, NameString("Some"));
    EXPECT_EQ(words.FindQuantityText(tag), NameString("LocationDesc/Quantity/Some"));
    EXPECT_EQ(words.m_traderPresentLocalizedText, NameString("LocationDesc/Trader"));
    EXPECT_EQ(words.m_characterThreatLocalizedNames.Size(), 2);
    EXPECT_FALSE(config->m_locationDisabledDescText.IsEmpty());
    EXPECT_FALSE(config->m_blockedLocationsDescText.IsEmpty());
}
} // namespace scavengelocationsqueriestest
