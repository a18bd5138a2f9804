/*
 * Checks the records in two ways: by round trips of filled values and by the properties their
 * classes register. The round trips run as one parameterised test, where each case pairs a record
 * type with the fill that prepares it. The key tests need no filled record; they compare class
 * descriptions with lists written out by hand, and turn enumerated values into names and back. A
 * change to a registered key, its order or an enumeration name therefore has to be matched in the
 * lists here.
 */
#include "CatalogueRecordForms.h"
#include "ScenariosConfigFills.h"

#include <gtest/gtest.h>

// The scenarios configuration and its records keep every key through the
// solid and the XML form, and register their keys, editor groups, flags and
// since-versions in file order, spelled as the files spell them.
namespace
{
using namespace scenariostest;
using recordforms::FormCase;
using recordforms::KeyCase;
using recordforms::MakeFormCase;

// Dweller sets and timelines have no case of their own; they are covered only as parts of the
// whole configuration.
std::vector<FormCase> ScenariosFormCases()
{
    // Fills with a tag or id parameter are wrapped in lambdas, because a default argument is not
    // part of a function pointer's type. The two fills that take just the record are passed
    // directly.
    return {
        MakeFormCase<DravonScenariosConfig>("ScenariosConfig", &FillScenariosConfig),
        MakeFormCase<DravonScenarioDef>("Scenario", [](DravonScenarioDef& s) { FillScenario(s); }),
        MakeFormCase<DravonInitialShelterSetup>("ShelterSetup", [](DravonInitialShelterSetup& s) { FillShelterSetup(s); }),
        MakeFormCase<DravonMajorEventDefinition>("MajorEvent", [](DravonMajorEventDefinition& d)
                                                 { FillMajorEvent(d, DravonMajorEventDefinition::kSummer); }),
        MakeFormCase<DravonShelterAttackConfig>("ShelterAttackConfig", &FillAttackConfig),
        MakeFormCase<DravonMoraleTraumaProbability>("MoraleTraumaProbability",
                                                    [](DravonMoraleTraumaProbability& p)
                                                    {
                                                        // The value 3 goes by the name "Depressed" in the
                                                        // enumeration test below.
                                                        p.m_morale = 3;
                                                        p.m_probability = 0.35f;
                                                    }),
        MakeFormCase<DravonInitialSetupIdPair>("InitialSetupIdPair",
                                               [](DravonInitialSetupIdPair& p)
                                               {
                                                   p.m_complicationTier = 4;
                                                   p.m_shelterSetupName = NameString("Bare cellar");
                                                   p.m_dwellerSetName = NameString("Three strangers");
                                               }),
    };
}

// Holds no state; it only gives the parameterised test its FormCase.
class ScenariosConfigForms : public ::testing::TestWithParam<FormCase>
{
};

TEST_P(ScenariosConfigForms, AFilledRecordReadsBackEqualFromBothForms)
{
    GetParam().check();
}

// The case name becomes the last part of the test name, as in
// ScenarioCatalogue/ScenariosConfigForms.AFilledRecordReadsBackEqualFromBothForms/Scenario.
// GoogleTest needs these names to be unique and made of letters, digits or underscores, so a new
// case must keep to that.
INSTANTIATE_TEST_SUITE_P(ScenarioCatalogue, ScenariosConfigForms, ::testing::ValuesIn(ScenariosFormCases()),
                         [](const ::testing::TestParamInfo<FormCase>& info) { return info.param.name; });

TEST(ScenariosConfigKeys, EachRecordHoldsItsKeysInFileOrder)
{
    // In the key strings, "@" introduces the since-version and "#" the flags. The number after
    // each class equals the highest "@" in its list, 3 for the first two, and is 0 where no key
    // has one. Spellings such as "Definitons" belong to the expected text and can change only
    // together with the registered names.
    const std::vector<KeyCase> cases = {
        {"ScenariosConfig",
         DravonScenariosConfig::GetStaticRTTIClass(),
         3,
         {"Scenario Definitons", "ClassicScenariosCount@3", "Scenarios#100000", "Initial Setup Definitions",
          "ShelterInitialSetupLayerParent", "ShelterSpawnPoints", "ShelterChildrenSpawnPoints@2",
          "ShelterSetups#100000", "DwellerSets#100000", "Timeline Definitons", "Timelines#100000",
          "MajorEventsDefinitions#100000", "Shelter Attacks", "ShelterAttackConfig#500000", "Steal Tables",
          "Winter#500000", "Summer#500000"}},
        {"Scenario",
         DravonScenarioDef::GetStaticRTTIClass(),
         3,
         {"Name", "ComplicationTier", "DwellerSetName", "HomeSceneName@2", "LocationPackName@2", "ShelterSetupName",
          "TimelineNames", "Visuals", "TitleText@3", "TextureName", "TextureTileData"}},
        {"MajorEvent",
         DravonMajorEventDefinition::GetStaticRTTIClass(),
         0,
         {"MajorEventID#80", "Title", "Description", "Picture", "TileData"}},
        {"ShelterAttackConfig",
         DravonShelterAttackConfig::GetStaticRTTIClass(),
         0,
         {"Enabled", "Attack Rules#100000", "Loss Rules#100000"}},
        {"MoraleTraumaProbability",
         DravonMoraleTraumaProbability::GetStaticRTTIClass(),
         0,
         {"Morale#80", "Probability"}},
        {"InitialSetupIdPair",
         DravonInitialSetupIdPair::GetStaticRTTIClass(),
         0,
         {"ComplicationTier", "ShelterSetupName", "DwellerSetName"}},
        {"ShelterSetup",
         DravonInitialShelterSetup::GetStaticRTTIClass(),
         0,
         {"Name", "LootGeneratorName", "SceneSetupName", "InitialParameters#100000"}},
    };
    for (const KeyCase& testCase : cases)
        recordforms::ExpectKeys(testCase);

    // The configuration's file holds its own class level only.
    const RTTIClass* base = DravonScenariosConfig::GetStaticRTTIClass()->GetBaseClass();
    // With no base class the constant is compared with itself and the check passes; otherwise the
    // base must carry the root's name. Any other class in between fails.
    EXPECT_STREQ(base != nullptr ? base->GetClassName() : kRootBaseClassName, kRootBaseClassName);
    // Index 4 is TileData, the fifth key in the MajorEvent list above, so a key inserted before it
    // would shift this check to another property.
    EXPECT_STREQ(DravonMajorEventDefinition::GetStaticRTTIClass()->GetProperties()[4]->GetHelpText(),
                 "x = tileX, y = tileY, z = maxTilesX, w = maxTilesY");
}

// Enumerations are written and read by the names of their values.
TEST(ScenariosConfigKeys, EnumerationsGoByTheNamesOfTheirValues)
{
    // The position in the array is the numeric value, so "Summer" stands for 4. The loop bound is
    // written separately and has to grow with the array.
    const char* const majorEvents[] = {"Winter Start", "Winter End", "Bandits Attack Start",
                                       "Bandits Attack End", "Summer", "Winter of the century"};
    const RTTIClass& eventRecord = *DravonMajorEventDefinition::GetStaticRTTIClass();
    for (u32 value = 0; value < 6; ++value)
    {
        DravonMajorEventDefinition definition;
        definition.m_majorEventId = value;
        EXPECT_STREQ(eventRecord.GetPropertyValueAsString(RTTIObjectAddress(&definition), "MajorEventID"),
                     majorEvents[value]);
        // A second, fresh record, so that the value checked below isn't simply the one assigned to
        // the first.
        DravonMajorEventDefinition read;
        // A name that is not accepted ends the whole test here, before the morale names are tried.
        ASSERT_TRUE(eventRecord.SetPropertyFromString(RTTIObjectAddress(&read), "MajorEventID", majorEvents[value]));
        EXPECT_EQ(read.m_majorEventId, value);
    }

    const char* const morales[] = {"Content", "Neutral", "Sad", "Depressed", "Broken"};
    const RTTIClass& moraleRecord = *DravonMoraleTraumaProbability::GetStaticRTTIClass();
    for (u32 value = 0; value < 5; ++value)
    {
        DravonMoraleTraumaProbability probability;
        // Here the name is set first and read back from the same record: "Depressed" must store 3,
        // and 3 must give "Depressed" again.
        ASSERT_TRUE(moraleRecord.SetPropertyFromString(RTTIObjectAddress(&probability), "Morale", morales[value]));
        EXPECT_EQ(probability.m_morale, value);
        EXPECT_STREQ(moraleRecord.GetPropertyValueAsString(RTTIObjectAddress(&probability), "Morale"), morales[value]);
    }
}
} // namespace
