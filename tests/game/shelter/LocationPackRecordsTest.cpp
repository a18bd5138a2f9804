/*
 * Fills location-pack records with known values and checks what survives storage, which keys the
 * records register, and how packs are found by name. The form cases pair each record type with a
 * fill function, and the parameterised suite runs the round-trip check bound into each case. The
 * key, letter and default tests ask the static RTTI classes or freshly built records, while the
 * version test writes one filled entry at older versions and reads it back. The lookup test reuses
 * the same configuration fill, so the names and positions set there are also its expected answers.
 */
#include "ShelterRecordFills.h"
#include "game/content/CatalogueRecordForms.h"
#include "game/shelter/DravonScavengeLocationsConfig.h"

#include <gtest/gtest.h>

#include <memory>

// The location-pack records and the scavenge locations configuration's
// packs: both stored forms, their keys in file order, location entries of
// older class versions, unlock groups written as letters, and the pack
// lookup.
namespace
{
using namespace sheltertest;
using recordforms::FormCase;
using recordforms::KeyCase;
using recordforms::MakeFormCase;

// Grow returns the index of the element it adds, so an empty configuration ends with pack "a" at 0
// and pack "b" at 1. The lookup test depends on these positions and on the suffixes, which end up
// in the names "Riverside pack a" and "Riverside pack b".
void FillLocationsConfig(DravonScavengeLocationsConfig& config)
{
    config.m_allUnlocked = true;
    config.m_locationDisabledDescText.Set("Locations/WinterClosed");
    config.m_blockedLocationsDescText.Set("Locations/Fighting");
    FillLocationPack(config.m_locationPacks[config.m_locationPacks.Grow(1, true)], "a");
    FillLocationPack(config.m_locationPacks[config.m_locationPacks.Grow(1, true)], "b");
}

// Each case needs a callable that takes only the record. FillLocationPack also accepts a name
// suffix, so a lambda calls it with the record alone.
std::vector<FormCase> LocationPackFormCases()
{
    return {
        MakeFormCase<DravonLocationPackConfig>("Pack", [](DravonLocationPackConfig& p) { FillLocationPack(p); }),
        MakeFormCase<DravonScavengeLocationEntry>("Entry", [](DravonScavengeLocationEntry& e) { FillLocationEntry(e); }),
        MakeFormCase<DravonScavengeLocationGroup>("Group", &FillLocationGroup),
        MakeFormCase<DravonScavengeLocationsConfig>("ScavengeLocationsConfig", &FillLocationsConfig),
    };
}

class LocationPackRecordForms : public ::testing::TestWithParam<FormCase>
{
};

TEST_P(LocationPackRecordForms, AFilledRecordReadsBackEqualFromBothForms)
{
    GetParam().check();
}

INSTANTIATE_TEST_SUITE_P(LocationPacks, LocationPackRecordForms, ::testing::ValuesIn(LocationPackFormCases()),
                         [](const ::testing::TestParamInfo<FormCase>& info) { return info.param.name; });

// The lists are compared in order, so moving, renaming or adding a key must be matched here. An
// "@n" suffix marks a key that entries written before version n lack: "CountVisits@2" is missing
// from a version 1 entry. The entry's own 5 equals its highest suffix.
TEST(LocationPackRecordKeys, EachRecordHoldsItsKeysInFileOrder)
{
    const std::vector<KeyCase> cases = {
        {"Pack", DravonLocationPackConfig::GetStaticRTTIClass(), 0, {"Name", "ComplicationTier", "Entries", "Groups"}},
        {"Entry",
         DravonScavengeLocationEntry::GetStaticRTTIClass(),
         5,
         {"Name", "LocationVersionName", "AlternateLocationVersionName@2", "Group#80", "DisabledInWinter",
          "BlockingAvaliable", "CountVisits@2", "AdditionalDescription@3#100000", "DisableChoppingComponentRemoval@4",
          "ForcedThreatLevel(1-2)@5"}},
        {"Group", DravonScavengeLocationGroup::GetStaticRTTIClass(), 0, {"Group#80", "RequiredUnlockedLocations"}},
        {"ScavengeLocationsConfig",
         DravonScavengeLocationsConfig::GetStaticRTTIClass(),
         0,
         {"DescriptionConfig", "Locations", "AllUnlocked", "LocationDisabledDescText", "BlockedLocationsDescText",
          "LocationPacks#100000"}},
    };
    for (const KeyCase& testCase : cases)
        recordforms::ExpectKeys(testCase);

    // These defaults matter to stored data as well, because a key missing from an older entry
    // leaves its field as the constructor set it.
    const DravonScavengeLocationEntry entry;
    EXPECT_TRUE(entry.m_countVisits);
    EXPECT_EQ(entry.m_group, 0);
    EXPECT_EQ(DravonScavengeLocationGroup().m_requiredUnlockedLocations, 2);
}

// Unlock groups are stored as numbers, like every 8-bit enumeration; the
// editor names them by the letters A to Z.
TEST(LocationPackRecordKeys, UnlockGroupsAreNamedByTheirLetters)
{
    // Both records have a "Group" key, and each must carry the letter table as its extra data. A
    // letter's position is the stored number, so 3 is "D", and the null after "Z" ends the list.
    for (const RTTIClass* record :
         {DravonScavengeLocationGroup::GetStaticRTTIClass(), DravonScavengeLocationEntry::GetStaticRTTIClass()})
    {
        SCOPED_TRACE(record->GetClassName());
        const char* const* letters = static_cast<const char* const*>(record->FindProperty("Group")->GetExtraData());
        ASSERT_NE(letters, nullptr);
        EXPECT_STREQ(letters[0], "A");
        EXPECT_STREQ(letters[3], "D");
        EXPECT_STREQ(letters[25], "Z");
        EXPECT_EQ(letters[26], nullptr);
    }
    // The text form reads the letter, or the number that older sources
    // wrote; anything else keeps the group it had.
    DravonScavengeLocationGroup group;
    const RTTIClass& record = *DravonScavengeLocationGroup::GetStaticRTTIClass();
    const struct
    {
        const char* text;
        u8 group;
    } cases[] = {{"C", 2}, {"25", 25}, {"Z", 25}, {"A", 0}, {"c", 0}, {"256", 0}, {"AA", 0}, {"", 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        (void)record.SetPropertyFromString(RTTIObjectAddress(&group), "Group", c.text);
        EXPECT_EQ(group.m_group, c.group);
    }
    // The opposite direction: the number 1 is written out as its letter, not as a digit.
    char text[8] = {};
    group.m_group = 1;
    record.FindProperty("Group")->ToString(&group, text, sizeof(text));
    EXPECT_STREQ(text, "B");
}

TEST(LocationEntryVersions, OlderEntriesKeepTheLaterKeysAtTheirDefaults)
{
    DravonScavengeLocationEntry written;
    FillLocationEntry(written);

    // Version 5 is the current one, so the loop covers each older version. A field shows the
    // filled value once the version reaches its key's suffix and the default before that. At
    // version 2, for example, the alternate name is read, while the additional descriptions are
    // still empty.
    for (u32 version = 1; version <= 4; ++version)
    {
        SCOPED_TRACE(version);
        DravonScavengeLocationEntry read;
        recordforms::ReadAsWrittenAtVersion(written, version, read);
        EXPECT_EQ(read.m_alternateLocationVersionName.IsEmpty(), version < 2);
        // The default is true and the filled value is false, so the expectation runs opposite to
        // the other fields: true at version 1, where the key is absent, and false from version 2
        // on.
        EXPECT_EQ(read.m_countVisits, version < 2) << "an older entry's visits count";
        EXPECT_EQ(read.m_additionalDescription.Size(), version >= 3 ? 1 : 0);
        EXPECT_EQ(read.m_disableChoppingComponentRemoval, version >= 4);
        // This key arrives with version 5, so none of the versions in the loop carries it.
        EXPECT_EQ(read.m_forcedThreatLevel, 0);
        EXPECT_EQ(read.m_name, written.m_name);
        EXPECT_EQ(read.m_group, 3);
        EXPECT_TRUE(read.m_blockingAvaliable);
    }
}

TEST(ScavengeLocationsPacks, FindLocationPackAnswersTheFirstMatchAndResetEmptiesThePacks)
{
    auto config = std::make_unique<DravonScavengeLocationsConfig>();
    FillLocationsConfig(*config);
    // A second pack named like the first goes to index 2. The lookup below must still answer index
    // 0.
    FillLocationPack(config->m_locationPacks[config->m_locationPacks.Grow(1, true)], "a");

    EXPECT_EQ(config->FindLocationPack(NameString("Riverside pack b")), &config->m_locationPacks[1]);
    EXPECT_EQ(config->FindLocationPack(NameString("Riverside pack a")), &config->m_locationPacks[0]);
    EXPECT_EQ(config->FindLocationPack(NameString("No such pack")), nullptr);
    // An empty name finds nothing, just like an unknown one.
    EXPECT_EQ(config->FindLocationPack(NameString()), nullptr);

    config->Reset();
    EXPECT_TRUE(config->m_locationPacks.IsEmpty());
    EXPECT_FALSE(config->m_allUnlocked);
    EXPECT_EQ(config->FindLocationPack(NameString("Riverside pack a")), nullptr);

    DravonLocationPackConfig pack;
    FillLocationPack(pack);
    // Clear has to bring every registered property back to its constructed value. The comparison
    // walks the RTTI properties, so a property added to the pack is covered without a change here.
    pack.Clear();
    const DravonLocationPackConfig fresh;
    EXPECT_TRUE(DravonLocationPackConfig::GetStaticRTTIClass()->PropertiesEqual(RTTIObjectAddress(&pack),
                                                                                RTTIObjectAddress(&fresh)));
}
} // namespace
