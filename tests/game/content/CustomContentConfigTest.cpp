/*
 * Pins down the custom content configuration from its stored keys to what it does with its lists.
 * The tests build configs and records in memory, either bare or through the shared fill helpers,
 * then look at them directly, through the class information, or after a round trip through a
 * binary image. The helpers at the top turn ranges, name lists and key layouts into values that
 * compare and print well. Most of the pattern tests rest on one fact: a newly made pattern already
 * holds five components, so code that reads or edits one has to deal with those first. Only the
 * template test needs built game data, which it mounts through its fixture.
 */
#include "game/characters/DravonCombatComponentConfig.h"
#include "game/characters/DravonDwellerControllerConfig.h"
#include "game/characters/DravonEmotionalComponentConfig.h"
#include "game/characters/DravonPersonalityComponentConfig.h"
#include "game/config/CustomContentRecordFills.h"
#include "game/items/equipment/DravonStimulantComponent.h"
#include "reflection/RTTIClass.h"
#include "reflection/RTTIProperty.h"
#include "resources/templates/EntityTemplateStub.h"
#include "support/BuiltDataFixture.h"
#include "support/LogCapture.h"
#include "support/SourcePaths.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

// The custom content configuration: its defaults and reset, the default
// behaviour pattern of custom characters, its look-ups and the resources it
// names.
namespace customcontentconfigtest
{
using namespace customcontenttest;

// Compares both ends exactly, with no tolerance. That suits values which are stored as given, but
// not ranges that are the result of arithmetic.
bool RangeIs(const DravonFloatRangeDef& range, float min, float max)
{
    return range.m_min == min && range.m_max == max;
}

// Copies the names into standard strings, so that a whole list compares by content and order and a
// mismatch prints both sides. An empty name becomes "", which the resource name test counts as an
// entry, so c_str() must not be null even then.
std::vector<std::string> Texts(const DynarraySafe<NameString>& names)
{
    std::vector<std::string> texts;
    for (const NameString& name : names)
        texts.push_back(name.c_str());
    return texts;
}

// Each record's stored keys in file order, as "Key" or "Key/flags" in hex,
// with the editor's groups as "[Group]": the order is the binary form's, the
// spelling that of files written elsewhere.
std::vector<std::string> KeyLayout(const RTTIClass& record)
{
    std::vector<std::string> layout;
    for (const RTTIProperty* property : record.GetProperties())
    {
        // Groups stand in the same list as the stored keys, so they are told apart by class before
        // the flags are looked at. A group shows its name alone, and its flags never reach the
        // layout.
        if (dynamic_cast<const RTTIPropertyGroup*>(property) != nullptr)
        {
            layout.push_back(std::string("[") + property->GetName() + "]");
            continue;
        }
        // Starts out as an empty string, so a key without flags gets nothing appended:
        // "MaxDwellers" stays as it is, while flags of 0x500000 make "WarDuration/500000". The
        // slash, eight hex digits and the terminator need ten characters.
        char flags[16] = {};
        if (property->GetFlags() != 0)
            std::snprintf(flags, sizeof(flags), "/%X", property->GetFlags());
        layout.push_back(std::string(property->GetName()) + flags);
    }
    return layout;
}

// Keys are compared letter by letter, and a key may differ from the name of its member:
// "ModstExtraPath" belongs to m_modsExtraPath and "CrimeOutbreakDayLimists" to
// m_crimeOutbreakDayLimits. Tidying up a key or moving a property therefore changes the stored
// form, even if the code still builds.
TEST(CustomContentConfig, EveryRecordStoresItsKeysInOrderAsSpelled)
{
    struct LayoutCase
    {
        const RTTIClass* record;
        std::vector<std::string> keys;
    };
    // The nested records are listed by themselves, because the layout of the config shows only the
    // key under which a record hangs, not the keys inside it.
    const LayoutCase cases[] = {
        {GetRTTIClassOf<DravonCustomContentConfig>(),
         {"[Custom Content]",
          "PortraitsDirectory",
          "ContentDirectory",
          "ContentExtraPath",
          "[Mods]",
          "ModsDirectory",
          "ModstExtraPath",
          "[Custom Scenarios]",
          "MaxDwellers",
          "WarDuration/500000",
          "VisitsGroupName",
          "LocationPackName",
          "MinLocationsToSelect",
          "MinLocationsToDaysRatio",
          "LocationGroupDistribution/500000",
          "AvailableDwellerTemplates",
          "TeperatureSettings/400000",
          "WinterSettings/500000",
          "ShelterAttackSettings/500000",
          "LocationBlockingSettings/500000",
          "DifficultySettings/500000",
          "[Custom Radio]",
          "CustomRadioWeatherChannel/500000",
          "CustomRadioIportantNewsChannel/500000",
          "CustomRadioTriviaNewsChannel/500000",
          "CustomRadioMusicChannels/500000",
          "[Custom Dwellers]",
          "CustomDwellerTemplates/500000",
          "CustomDwellerPortraits/500000",
          "CustomDwellerPatterns/500000",
          "[Workshop Settings]",
          "WorkshopDirectoriesExtraPath",
          "WorkshopTemporaryDirectory",
          "WorkshopPreviewFilesDirectory",
          "WorkshopScenarioTag",
          "WorkshopScenarioPreviewFileName",
          "WorkshopDwellerTag",
          "WorkshopDwellerPreviewFileName",
          "WorkshopModTag"}},
        {GetRTTIClassOf<DravonCustomScenarioLocationGroupDistribution>(),
         {"WarDurationRange/500000", "GroupAmounts/500000"}},
        {GetRTTIClassOf<DravonCustomScenarioTemperatureSettings>(),
         {"DaysBeforeWinter", "DailyTemperatureChange/400000", "TemperatureRange/400000"}},
        {GetRTTIClassOf<DravonCustomScenarioWinterSettings>(),
         {"MaxTemperature", "StartDayPercentageRange/500000", "PowerSettings/500000"}},
        {GetRTTIClassOf<DravonCustomScenarioWinterPowerSettings>(),
         {"MinTeperatureRange/400000", "Duration/500000", "DaysToMinTemperatureByLength/400000"}},
        {GetRTTIClassOf<DravonCustomScenarioShelterAttacksSettings>(),
         {"CalmDaysOnWarBegin", "CalmDaysAfterCrimeOutbreak", "CalmDaysBeforeCrimeOutbreak",
          "CrimeOutbreakPowerMultiplier", "CrimeOutbreakDaysPercentage/500000",
          "CrimeOutbreakDayLimists/500000"}},
        {GetRTTIClassOf<DravonCustomScenarioLocationBlockingSettings>(),
         {"BlockStartingFromGroup/80", "TwoLocationsBlockedTreshold", "WinterBlockStartingFromGroup/80",
          "WinterBlockLocationsCountInGroup", "CalmDaysOnWarBeginPercentage/500000",
          "DaysPercentage/500000"}},
        {GetRTTIClassOf<DravonCustomScenarioDifficultySettings>(),
         {"LocalizedDescription", "AvailableShelterSetups", "VisitTypesSettings/100000", "[Shelter Attacks]",
          "EnabledInWinter", "CrimeSeasonEnabled", "AttackDaysPercentage/400000", "AttackPower/400000",
          "[Item Price Changes]", "PriceEventsCount", "MinDaysBetweenPriceEvents",
          "PriceEventDaysPercentage/400000", "PriceMultiplier/400000", "PriceMultiplierWinter/400000",
          "PriceChangeBuckets/500000", "[Item Vanishing]", "VanishingEventsCount/400000",
          "VanishingEventDaysPercentage/400000", "VanishingItemTypes/500000"}},
        {GetRTTIClassOf<DravonCustomScenarioPriceChangeBucketDef>(),
         {"Name", "OccuranceProbability", "WinterOnly", "ItemNames"}},
        {GetRTTIClassOf<DravonCustomScenarioItemVanishingSettings>(),
         {"ItemTags", "ValuePercentageRange/500000"}},
        {GetRTTIClassOf<DravonCustomDwellerTemplateDef>(),
         {"TemplateName/500000", "UITexture/500000", "Gender/80"}},
        {GetRTTIClassOf<DravonCustomDwellerPortraitDef>(),
         {"EyesOpen/500000", "EyesClosed/500000", "Gender/80", "InfoPortrait"}},
        {GetRTTIClassOf<DravonCustomDwellerPatternDef>(), {"ID", "LocalizedID", "Components/500000"}},
    };
    for (const LayoutCase& layout : cases)
    {
        // A missing class has to stop the test here, since the next lines dereference it. The
        // class name in their messages tells which entry of the table failed.
        ASSERT_NE(layout.record, nullptr);
        EXPECT_EQ(KeyLayout(*layout.record), layout.keys) << layout.record->GetClassName();
        EXPECT_EQ(layout.record->GetVersion(), 0u) << layout.record->GetClassName();
    }
    EXPECT_EQ(GetRTTIClassOf<DravonCustomContentConfig>()->GetBaseClass(), nullptr) << "one class level";
}

TEST(CustomContentConfig, WithoutAFileItHoldsItsDefaults)
{
    const auto config = std::make_unique<DravonCustomContentConfig>();
    EXPECT_STREQ(config->GetFileName(), "CustomContentConfig");
    EXPECT_STREQ(config->GetDisplayName(), "Custom Content Config");
    EXPECT_EQ(config->m_maxDwellers, 5u);
    EXPECT_EQ(config->m_minLocationsToSelect, 8u);
    // Exact comparison works for all these numbers, even for 1.4f or 0.15f, which binary cannot
    // hold exactly: the default is stored without arithmetic, so both sides are rounded alike.
    EXPECT_EQ(config->m_minLocationsToDaysRatio, 0.25f);
    EXPECT_TRUE(RangeIs(config->m_warDuration, 0.0f, 0.0f));
    EXPECT_TRUE(config->m_contentExtraPath.IsEmpty() && config->m_contentDirectory.IsEmpty());
    EXPECT_TRUE(config->m_customDwellerPatterns.IsEmpty()) << "no pattern until a file gives one";

    const DravonCustomScenarioShelterAttacksSettings& attacks = config->m_shelterAttackSettings;
    EXPECT_EQ(attacks.m_calmDaysOnWarBegin, 3u);
    EXPECT_EQ(attacks.m_calmDaysAfterCrimeOutbreak, 2u);
    EXPECT_EQ(attacks.m_calmDaysBeforeCrimeOutbreak, 2u);
    EXPECT_EQ(attacks.m_crimeOutbreakPowerMultiplier, 1.4f);
    EXPECT_TRUE(RangeIs(attacks.m_crimeOutbreakDaysPercentage, 0.15f, 0.25f));
    EXPECT_TRUE(RangeIs(attacks.m_crimeOutbreakDayLimits, 4.0f, 7.0f));

    const DravonCustomScenarioLocationBlockingSettings& blocking = config->m_locationBlockingSettings;
    // Groups count from zero, which is why index 1 reads as group B.
    EXPECT_EQ(blocking.m_blockStartingFromGroup, 1) << "group B";
    EXPECT_EQ(blocking.m_twoLocationsBlockedThreshold, 4u);
    EXPECT_EQ(blocking.m_winterBlockStartingFromGroup, 1);
    EXPECT_EQ(blocking.m_winterBlockLocationsCountInGroup, 1u);
    EXPECT_TRUE(RangeIs(blocking.m_calmDaysOnWarBeginPercentage, 0.0f, 0.0f));
    EXPECT_TRUE(RangeIs(blocking.m_daysPercentage, 0.0f, 0.0f));

    // The last three records are elements of lists, in the config or in a difficulty, so a config
    // without a file offers none to look at. They are made on their own to see what a new element
    // starts with.
    const DravonCustomScenarioDifficultySettings difficulty;
    EXPECT_EQ(difficulty.m_minDaysBetweenPriceEvents, 1u);
    const DravonCustomScenarioPriceChangeBucketDef bucket;
    EXPECT_EQ(bucket.m_occurrenceProbability, 1.0f);
    const DravonCustomDwellerTemplateDef look;
    EXPECT_EQ(look.m_gender, static_cast<u32>(kCustomDwellerAnyGender));
    EXPECT_TRUE(look.m_uiTexture.m_textureTileData == Vector(0.0f, 0.0f, 1.0f, 1.0f));
}

// A reset empties the names, lists and radio channels a mod or reload
// refills, and keeps the numbers and tuning records.
TEST(CustomContentConfig, AResetEmptiesTheListsAndNamesAndKeepsTheTuning)
{
    auto config = std::make_unique<DravonCustomContentConfig>();
    // The fills give the numbers values that differ from the defaults: 3 dwellers instead of 5, 4
    // locations instead of 8, a ratio of 0.125 instead of 0.25. Without that, the checks at the
    // end could not tell a value that was kept from one that went back to its default.
    FillCustomScenarioTables(*config);
    FillCustomRadio(*config);
    config->Reset();

    // Gathers pointers to the members, so that one loop covers them all and a failure prints the
    // text that survived. For each of the three radio channels named here a single field stands
    // for the record.
    for (const NameString* emptied :
         {&config->m_portraitsDirectory, &config->m_contentDirectory, &config->m_contentExtraPath,
          &config->m_workshopTemporaryDirectory, &config->m_workshopDirectoriesExtraPath,
          &config->m_workshopPreviewFilesDirectory, &config->m_locationPackName, &config->m_visitsGroupName,
          &config->m_workshopScenarioTag, &config->m_workshopScenarioPreviewFileName,
          &config->m_workshopDwellerTag, &config->m_workshopDwellerPreviewFileName, &config->m_workshopModTag,
          &config->m_customRadioWeatherChannel.m_channelName,
          &config->m_customRadioImportantNewsChannel.m_warBeginEvent,
          &config->m_customRadioTriviaNewsChannel.m_soundTableEntryName})
        EXPECT_TRUE(emptied->IsEmpty()) << emptied->c_str();
    EXPECT_TRUE(config->m_difficultySettings.IsEmpty());
    EXPECT_TRUE(config->m_locationGroupDistribution.IsEmpty());
    EXPECT_TRUE(config->m_availableDwellerTemplates.IsEmpty());
    EXPECT_TRUE(config->m_customDwellerTemplates.IsEmpty());
    EXPECT_TRUE(config->m_customDwellerPortraits.IsEmpty());
    EXPECT_TRUE(config->m_customDwellerPatterns.IsEmpty());
    EXPECT_TRUE(config->m_customRadioMusicChannels.IsEmpty());
    EXPECT_TRUE(config->m_customRadioWeatherChannel.m_eventRules.IsEmpty());
    EXPECT_TRUE(config->m_customRadioImportantNewsChannel.m_randomWarEvents.IsEmpty());
    EXPECT_TRUE(config->m_customRadioTriviaNewsChannel.m_itemPriceChangesEventSets.IsEmpty());

    // From here on the values are those of the fills. If Reset() ever restored defaults instead of
    // leaving the tuning alone, these lines would fail.
    EXPECT_EQ(config->m_maxDwellers, 3u);
    EXPECT_EQ(config->m_minLocationsToSelect, 4u);
    EXPECT_EQ(config->m_minLocationsToDaysRatio, 0.125f);
    // The two mods folder names stay, unlike the content, portrait and workshop folder names
    // checked above.
    EXPECT_EQ(config->m_modsDirectory, NameString("Mods"));
    EXPECT_EQ(config->m_modsExtraPath, NameString("locals"));
    EXPECT_TRUE(RangeIs(config->m_warDuration, 20.0f, 45.5f));
    EXPECT_EQ(config->m_temperatureSettings.m_daysBeforeWinter, 6u);
    // A list inside a tuning record is kept along with its record; only the lists checked above
    // are emptied.
    EXPECT_EQ(config->m_winterSettings.m_powerSettings.Size(), 1);
    EXPECT_EQ(config->m_shelterAttackSettings.m_calmDaysOnWarBegin, 5u);
    EXPECT_EQ(config->m_locationBlockingSettings.m_winterBlockStartingFromGroup, 25);
}

// The five components a pattern starts with, in order, with the values a
// custom character needs.
TEST(CustomDwellerPattern, ANewPatternHoldsTheFiveDefaultComponentsInOrder)
{
    const DravonCustomDwellerPatternDef pattern;
    ASSERT_EQ(pattern.m_components.Size(), 5);
    // The order is a rule and not just a habit: the casts below, and the tests that edit a
    // pattern, pick components by index. Index 0 is the personality, 2 the controller, 3 the
    // combat settings and 4 the stimulants. The emotional component at index 1 is checked by class
    // alone.
    const char* const classes[] = {"DravonPersonalityComponentConfig", "DravonEmotionalComponentConfig",
                                   "DravonDwellerControllerConfig", "DravonCombatComponentConfig",
                                   "DravonStimulantComponentConfig"};
    for (i32 i = 0; i < 5; ++i)
    {
        // The list may hold null elements, as other tests here show, so this has to be ruled out
        // before the class is asked for.
        ASSERT_NE(pattern.m_components[i], nullptr);
        EXPECT_STREQ(pattern.m_components[i]->GetRTTIClass()->GetClassName(), classes[i]);
    }
    const auto& personality = *static_cast<const DravonPersonalityComponentConfig*>(pattern.m_components[0]);
    EXPECT_EQ(Texts(personality.m_groupTags), std::vector<std::string>{"Dweller"});
    const auto& controller = *static_cast<const DravonDwellerControllerConfig*>(pattern.m_components[2]);
    EXPECT_TRUE(controller.GetLuaClassName().IsEmpty());
    EXPECT_EQ(controller.m_guardMultiplier, 1.0f);
    EXPECT_TRUE(controller.m_guestBTTrees.IsEmpty());
    const auto& combat = *static_cast<const DravonCombatComponentConfig*>(pattern.m_components[3]);
    EXPECT_EQ(combat.m_baseHitProbability, 0.5f);
    EXPECT_EQ(combat.m_baseCloseCombatHitProbability, 0.5f);
    EXPECT_EQ(combat.m_closeCombatHitProbabilityFluctuationAmplitude, 0.0f);
    EXPECT_EQ(combat.m_closeCombatHitProbabilityFluctuationAmplitudeCutoff, 0.0f);
    EXPECT_EQ(combat.m_closeCombatHitProbabilityFluctuationPeriod, 1.0f);
    const auto& stimulants = *static_cast<const DravonStimulantComponentConfig*>(pattern.m_components[4]);
    EXPECT_EQ(stimulants.m_coffeesPerDay, -1);
    EXPECT_EQ(stimulants.m_cigarettesPerDay, -1);
    EXPECT_EQ(stimulants.m_boozeToBecomeDrunkard, -1);

    // Creates the pattern by class name instead of through its constructor call, and takes
    // ownership of the result. If the factory gave nothing or another class, the cast would yield
    // null and the assertion after it would stop the test.
    const std::unique_ptr<RTTIPolyBaseClass> made(ClassFactory::Create("DravonCustomDwellerPatternDef"));
    const auto* byName = dynamic_cast<const DravonCustomDwellerPatternDef*>(made.get());
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(byName->m_components.Size(), 5) << "a new list element starts the same way";
}

// A pattern read from a configuration file holds the file's components
// only, in the file's order (none, when the file lists none).
TEST(CustomDwellerPattern, AFilesPatternHoldsOnlyTheFilesComponents)
{
    // Two patterns go through a binary image, one with a single component and one with none. Since
    // the reader also starts from patterns that hold five defaults, merely appending would give
    // "Fighter" six components and leave "Nobody" with five, instead of one and zero.
    auto written = std::make_unique<DravonCustomContentConfig>();
    auto* combatOnly = new DravonCustomDwellerPatternDef();
    combatOnly->m_id.Set("Fighter");
    // The combat component is lifted out and its slot set to null before Free(), so that freeing
    // the list cannot take the component with it. It is then added back as the only element.
    DravonComponentConfig* combat = combatOnly->m_components[3];
    combatOnly->m_components[3] = nullptr;
    combatOnly->m_components.Free();
    // Differs from the default of 0.5, so finding 0.9 after reading proves that the value came out
    // of the image and not from a fresh component.
    static_cast<DravonCombatComponentConfig*>(combat)->m_baseHitProbability = 0.9f;
    combatOnly->m_components.Add(combat);
    // From here the config holds the pattern, and the test does not delete it. The same goes for
    // the second one below.
    written->m_customDwellerPatterns.Add(combatOnly);
    auto* empty = new DravonCustomDwellerPatternDef();
    empty->m_id.Set("Nobody");
    empty->m_components.Free();
    written->m_customDwellerPatterns.Add(empty);

    Dynarray<u8> image;
    ASSERT_TRUE(written->SolidSerializeToImage(image, 0));
    auto read = std::make_unique<DravonCustomContentConfig>();
    // Created after the writing, so that the failure message shows only what reading logged.
    LogCapture log;
    ASSERT_TRUE(read->SolidDeserializeFromImage(image.Data, static_cast<u32>(image.Size()), 0)) << log.All();

    const DravonCustomDwellerPatternDef* fighter = read->FindCustomDwellerPattern(NameString("Fighter"));
    ASSERT_NE(fighter, nullptr);
    ASSERT_EQ(fighter->m_components.Size(), 1);
    const auto* readCombat = dynamic_cast<const DravonCombatComponentConfig*>(fighter->m_components[0]);
    ASSERT_NE(readCombat, nullptr);
    EXPECT_EQ(readCombat->m_baseHitProbability, 0.9f);
    const DravonCustomDwellerPatternDef* nobody = read->FindCustomDwellerPattern(NameString("Nobody"));
    ASSERT_NE(nobody, nullptr);
    EXPECT_TRUE(nobody->m_components.IsEmpty());
}

TEST(CustomDwellerPattern, LookUpsFindTheFirstPatternAndItsFirstPersonalitysBio)
{
    auto config = std::make_unique<DravonCustomContentConfig>();
    // A null element at the front makes each look-up below step over it before it reaches a
    // pattern.
    config->m_customDwellerPatterns.Add(nullptr);
    auto* calm = new DravonCustomDwellerPatternDef();
    calm->m_id.Set("Calm");
    static_cast<DravonPersonalityComponentConfig*>(calm->m_components[0])->m_bio.Set("Bio/Calm");
    config->m_customDwellerPatterns.Add(calm);
    // Keeps its empty ID, which makes it the match for an empty name.
    auto* unnamed = new DravonCustomDwellerPatternDef();
    config->m_customDwellerPatterns.Add(unnamed);
    // Shares its ID with an earlier pattern and so must never be returned. The checks compare
    // addresses, because comparing IDs could not tell the two apart.
    auto* secondCalm = new DravonCustomDwellerPatternDef();
    secondCalm->m_id.Set("Calm");
    config->m_customDwellerPatterns.Add(secondCalm);

    EXPECT_EQ(config->FindCustomDwellerPattern(NameString("Calm")), calm);
    EXPECT_EQ(config->FindCustomDwellerPattern(NameString()), unnamed) << "an empty name finds an empty ID";
    EXPECT_EQ(config->FindCustomDwellerPattern(NameString("Wild")), nullptr);

    EXPECT_EQ(DravonCustomContentConfig::GetPatternBio(*calm), NameString("Bio/Calm"));
    // The first personality counts, wherever it stands; none gives no bio.
    DravonCustomDwellerPatternDef reordered;
    // Puts the stimulants first and the personality at index 4; the swap exchanges pointers only,
    // so each component still has one place in the list. With the second personality added at
    // index 5, the bio has to be found by class and in list order: code that trusted index 0 would
    // read the wrong component.
    std::swap(reordered.m_components[0], reordered.m_components[4]);
    auto* second = new DravonPersonalityComponentConfig();
    second->m_bio.Set("Bio/Second");
    reordered.m_components.Add(second);
    static_cast<DravonPersonalityComponentConfig*>(reordered.m_components[4])->m_bio.Set("Bio/First");
    EXPECT_EQ(DravonCustomContentConfig::GetPatternBio(reordered), NameString("Bio/First"));
    DravonCustomDwellerPatternDef withoutPersonality;
    // Deletes the component by hand before its slot is removed. What remains is four components of
    // other classes and a null at the end, so the search runs through the whole list, meets the
    // null and has to come back with an empty name.
    delete withoutPersonality.m_components[0];
    withoutPersonality.m_components.RemoveAt(0);
    withoutPersonality.m_components.Add(nullptr);
    EXPECT_TRUE(DravonCustomContentConfig::GetPatternBio(withoutPersonality).IsEmpty());
}

// Builds a portrait from its two texture names. Null leaves a name empty, which is how the test
// below makes portraits that lack one of the pictures.
DravonCustomDwellerPortraitDef Portrait(const char* open, const char* closed)
{
    DravonCustomDwellerPortraitDef portrait;
    portrait.m_eyesOpen.m_textureName.Set(open);
    portrait.m_eyesClosed.m_textureName.Set(closed);
    return portrait;
}

// Open-eyes portraits and look pictures are listed once and never empty;
// closed-eyes portraits once per portrait, as they are.
TEST(CustomContentConfig, ResourceNamesListPortraitsThenLookPictures)
{
    // The four portraits, in turn: "UI/Shared" is new and is listed with its closed picture; its
    // repeat adds only an empty closed name; the third has no open picture but adds
    // "UI/FirstClosed" again; "UI/Listed" is already known, so only its empty closed name is
    // added. Of the look pictures just "UI/LookA" and "UI/LookB" are new, which makes eight names
    // in all.
    auto config = std::make_unique<DravonCustomContentConfig>();
    config->m_customDwellerPortraits.Add(Portrait("UI/Shared", "UI/FirstClosed"));
    config->m_customDwellerPortraits.Add(Portrait("UI/Shared", nullptr));
    config->m_customDwellerPortraits.Add(Portrait(nullptr, "UI/FirstClosed"));
    config->m_customDwellerPortraits.Add(Portrait("UI/Listed", nullptr));
    // The null needs its cast, because the elements of a braced list in a range loop must all have
    // the same type.
    for (const char* picture :
         {"UI/LookA", static_cast<const char*>(nullptr), "UI/Shared", "UI/LookA", "UI/LookB"})
    {
        // Grow() is an argument of the subscript, so it runs first and the reference is taken from
        // the grown list. A later Grow() may move the elements, so the reference is fetched anew
        // in each round.
        DravonCustomDwellerTemplateDef& look =
            config->m_customDwellerTemplates[config->m_customDwellerTemplates.Grow(1, true)];
        look.m_uiTexture.m_textureName.Set(picture);
    }
    DynarraySafe<NameString> names;
    // Stands for a name that the caller collected earlier. The call adds to the list instead of
    // replacing it, and what is already there counts when repeats are left out.
    names.Add(NameString("UI/Listed"));
    config->CollectResourceNames(0, names);
    EXPECT_EQ(Texts(names), (std::vector<std::string>{"UI/Listed", "UI/Shared", "UI/FirstClosed", "",
                                                      "UI/FirstClosed", "", "UI/LookA", "UI/LookB"}));
}

class CustomContentConfigTemplates : public BuiltDataFixture
{
protected:
    // Tells whether a template exists by now. An unknown path and a stub that holds no template
    // both give false. The test asks before and after the request, so asking must not create the
    // template itself.
    static bool IsCreated(const char* path)
    {
        EntityTemplateStub* stub = TemplateManager::Get().FindStub(path);
        return stub != nullptr && stub->GetHeldTemplate() != nullptr;
    }
};

// Every look's entity template is requested from the program's template
// manager; an empty or unknown name is passed over.
TEST_F(CustomContentConfigTemplates, EveryLooksTemplateIsRequested)
{
    BuildAndMount(testsupport::DataSourceDir());
    // Nothing may be created beforehand, or the checks at the end would prove nothing about the
    // request.
    for (const char* path : {"Characters/Civilian", "Shelter/Lamp", "Shelter/Smoke"})
        ASSERT_FALSE(IsCreated(path)) << path;

    auto config = std::make_unique<DravonCustomContentConfig>();
    // The null and the unknown name stand between two valid ones, so "Shelter/Lamp" is created
    // only if the loop carries on after both.
    for (const char* name :
         {"Characters/Civilian", static_cast<const char*>(nullptr), "Characters/NoSuchLook", "Shelter/Lamp"})
    {
        DravonCustomDwellerTemplateDef& look =
            config->m_customDwellerTemplates[config->m_customDwellerTemplates.Grow(1, true)];
        look.m_templateName.Set(name);
    }
    // A template that exists in the data but is named only in the list of available dwellers. It
    // shows that the request goes by the looks and not by each template name in the config.
    config->m_availableDwellerTemplates.Add(NameString("Shelter/Smoke"));
    // This is the call that requests the templates, so they are created on this path and not while
    // the config is being filled.
    config->ReleaseResources("Package", nullptr);

    EXPECT_TRUE(IsCreated("Characters/Civilian"));
    EXPECT_TRUE(IsCreated("Shelter/Lamp"));
    EXPECT_FALSE(IsCreated("Shelter/Smoke")) << "built-in characters are not looks";
}

// A copied difficulty owns its own visit types, each of its own class.
TEST(CustomScenarioDifficulty, ACopyIsDeepAndKeepsEachVisitTypesClass)
{
    // Held by pointer so that it can be destroyed before the copies, which the end of the test
    // needs.
    auto original = std::make_unique<DravonCustomScenarioDifficultySettings>();
    FillDifficulty(*original, "Difficulty/Copied");
    DravonCustomScenarioDifficultySettings copy(*original);
    DravonCustomScenarioDifficultySettings assigned;
    // The target is filled before the assignment, so the old elements have to go: appending would
    // leave six visit types and two price buckets where three and one are expected.
    FillDifficulty(assigned, "Difficulty/Replaced");
    assigned = *original;

    for (const DravonCustomScenarioDifficultySettings* target : {&copy, &assigned})
    {
        EXPECT_TRUE(ObjectsEqual(target, original.get()));
        ASSERT_EQ(target->m_visitTypesSettings.Size(), 3);
        // Equal content alone would also hold for shared pointers, hence the comparison of
        // addresses.
        EXPECT_NE(target->m_visitTypesSettings[0], original->m_visitTypesSettings[0]) << "owned, not shared";
        EXPECT_EQ(target->m_visitTypesSettings[1], nullptr) << "an empty element stays empty";
        // A copy made through the base class would lose the derived type and its point gains, and
        // this cast would then give null.
        const auto* joining =
            dynamic_cast<const DravonVisitTypeDwellerJoinInfo*>(target->m_visitTypesSettings[2]);
        ASSERT_NE(joining, nullptr);
        EXPECT_EQ(joining->m_dailyPointGainsWithDwellers.Size(), 2);
        ASSERT_EQ(target->m_priceChangeBuckets.Size(), 1);
        EXPECT_TRUE(target->m_priceChangeBuckets[0].m_winterOnly);
        ASSERT_EQ(target->m_vanishingItemTypes.Size(), 1);
    }
    // With the original gone, a copy that had kept its pointers would now read freed memory.
    original.reset();
    EXPECT_EQ(copy.m_visitTypesSettings[0]->m_type, static_cast<u32>(kVisitTypeTrader))
        << "outlives the original";
    EXPECT_EQ(copy.m_localizedDescription, NameString("Difficulty/Copied"));
}

// Calls the summary function that is registered with the class. The buffer is one character longer
// than the size passed on, and that extra '#' must survive. The size includes the terminator,
// without which the returned text would run on into the filling.
std::string VanishingSummary(const DravonCustomScenarioItemVanishingSettings& settings, u32 size)
{
    std::vector<char> buffer(size + 1, '#');
    GetRTTIClassOf<DravonCustomScenarioItemVanishingSettings>()->GetDisplayTextFunction()(
        RTTIObjectAddress(&settings), buffer.data(), size);
    EXPECT_EQ(buffer[size], '#') << "written past the buffer";
    return buffer.data();
}

TEST(CustomScenarioVanishing, TheSummaryListsTheFirstTwentyTags)
{
    DravonCustomScenarioItemVanishingSettings settings;
    EXPECT_EQ(VanishingSummary(settings, 64), "");
    settings.m_itemTags.Add(NameString("Food"));
    settings.m_itemTags.Add(NameString("Fuel"));
    EXPECT_EQ(VanishingSummary(settings, 64), "Food; Fuel; ");
    // The full text has twelve characters. A size of 8 leaves room for seven and the terminator,
    // so the cut falls inside the second tag.
    EXPECT_EQ(VanishingSummary(settings, 8), "Food; F") << "cut to the buffer";

    settings.m_itemTags.Free();
    std::string twenty;
    // Adds T0 to T24 but expects only T0 to T19. Those take 10 times 4 plus 10 times 5, or 90
    // characters, and all 25 would take 115. Both fit easily into 512, so it is the tag limit that
    // ends the text and not the buffer.
    for (int i = 0; i < 25; ++i)
    {
        const std::string tag = "T" + std::to_string(i);
        settings.m_itemTags.Add(NameString(tag.c_str()));
        if (i < 20)
            twenty += tag + "; ";
    }
    EXPECT_EQ(VanishingSummary(settings, 512), twenty);
}
} // namespace customcontentconfigtest
