/*
 * Pins the stored layout of the gameplay records by comparing each one's property names, order,
 * class version and base class with literal tables. For older data it builds a second record of
 * the same class at version 1, writes an object through it and reads the bytes back with the
 * current record, so that keys absent from the bytes are seen to keep the reader's defaults.
 * Enumeration keys are set and read back by value name, and the last test reads a hand-built XML
 * element that lacks a key. The version 1 record stays in the shared class registry just for one
 * write and read.
 */
#include "GameplayRecordForms.h"
#include "game/config/DravonGlobalStealTable.h"
#include "game/config/DravonItemElementConfigParameterInfluence.h"
#include "game/config/DravonItemElementCraftingRecipe.h"
#include "game/config/DravonScavengeReturnConfig.h"
#include "game/config/DravonShelterItemParameterModifier.h"
#include "game/config/DravonStimulantsConfig.h"
#include "game/config/DravonTradingConfig.h"
#include "game/config/DravonWinterConfig.h"
#include "reflection/RTTIProperty.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The keys as files hold them: their names and order (which for several
// records is not the members' order), the keys older class versions lack,
// and enumerations stored by the names of their values.
namespace
{
// The result owns std::string copies, so EXPECT_EQ compares text, not pointers, and prints both
// lists when they differ.
std::vector<std::string> KeysOf(const RTTIClass& record)
{
    std::vector<std::string> keys;
    for (const RTTIProperty* property : record.GetProperties())
        keys.push_back(property->GetName());
    return keys;
}

// One row of the layout table. The name serves as a trace label alone, and the record is borrowed
// from the class, not owned.
struct KeyOrderCase
{
    const char* name;
    const RTTIClass* record;
    u32 version;
    // Spelling is part of the stored form: spaces, brackets and odd forms such as "Resipe Validity
    // Season" must match letter for letter.
    std::vector<std::string> keys;
};

// CraftingRecipe, ParameterModifier and ScavengeReturn are expected at version 2 and the other
// rows at 0. Those three are also the classes written at version 1 further down. A key added to a
// class needs its place in the row here, and the version too if that is raised.
std::vector<KeyOrderCase> KeyOrderCases()
{
    return {
        {"Winter",
         DravonWinterConfig::GetStaticRTTIClass(),
         0,
         {"Entries", "Misc", "Winter starts at", "Winter effects starts at", "DebugWinter",
          "Remove items matching tag after winter", "Vanishing Fuel", "VanishChoppingMin",
          "VanishChoppingMax", "Steam", "Steam frequency (s)", "Steam rand (s)",
          "Steam frequency locomotion mult", "Steam template", "Steam template locomotion"}},
        {"TemperatureSettings", DravonTemperatureSettings::GetStaticRTTIClass(), 0, {"Day", "Temperature"}},
        {"Trader",
         DravonTraderConfig::GetStaticRTTIClass(),
         0,
         {"Name",
          "StringName",
          "AcceptsAllItems",
          "MinSellValueMultiplier",
          "MaxSellValueMultiplier",
          "Speeches",
          "GreetingsSpeech",
          "EmptyTableSpeech",
          "NoTraderOfferSpeech",
          "NoPlayerOfferSpeech",
          "Side Trading",
          "DailySellingValue",
          "BoughtItemsSellProbability",
          "DailyGainedItemsValuePercentage",
          "OfferedItems",
          "AcceptedItems",
          "ExcludedFromOfferItems",
          "OfferGrades",
          "OfferedItemGrades",
          "AcceptedItemGrades"}},
        {"TradingGrade", DravonTradingGrade::GetStaticRTTIClass(), 0, {"Grade", "Treshold", "Speech"}},
        {"ItemInfluence",
         DravonItemElementConfigParameterInfluence::GetStaticRTTIClass(),
         0,
         {"Name", "Value", "Delay Time (Days)", "Delayed State Note", "Full Influence (Times)", "Stop Ticks",
          "Level Change Behaviour", "RangeMinEnabled", "ActiveRangeMin", "RangeMaxEnabled", "ActiveRangeMax",
          "TextOnOutOfRange", "TextOnOutOfRangeMax"}},
        {"CraftingRecipe",
         DravonItemElementCraftingRecipe::GetStaticRTTIClass(),
         2,
         {"CrafterDevice", "CrafterOperator", "CraftTimeInHours", "CraftWaitInHours", "CraftTimeRandom",
          "CraftingAtOnceLimit", "CraftingResultItemsCount", "CrafterAcceptNoIngredients",
          "Resipe Validity Season", "OnlyWhenChildInShelter", "OnlyForChildren", "Ingredients",
          "TeachingDialogueTag"}},
        {"ParameterModifier",
         DravonShelterItemParameterModifier::GetStaticRTTIClass(),
         2,
         {"ParameterName", "ParameterType", "Value", "TimeInterval", "ModifierRangeMinEnabled",
          "ModifierActiveRangeMin", "ModifierRangeMaxEnabled", "ModifierActiveRangeMax", "ResignSpeech",
          "InterruptSpeech", "MaxRecoveryHours", "RecoveryString", "RecoveryStringParameter"}},
        {"ScavengeReturn",
         DravonScavengeReturnConfig::GetStaticRTTIClass(),
         2,
         {"ValuableGoodsTag", "ValuableGoodsMinValue", "InvaluableGoodsTag", "InvaluableGoodsMaxValue",
          "LotsOfGoodsTag", "LotsOfGoodsMinValue", "LotsOfGoodsMinSlots", "LotsOfGoodsMinInventoryPercentage",
          "FewGoodsTag", "FewGoodsMaxSlots", "IBroughtMedsTag", "IBroughtFoodTag", "IBroughtBandagesTag",
          "IBroughtBrokenToy", "CameBackSlightlyWoundedTag", "CameBackSeriouslyWoundedTag",
          "CameBackLowerMoraleTag", "CameBackHigherMoraleTag"}},
        {"Stimulants",
         DravonStimulantsConfig::GetStaticRTTIClass(),
         0,
         {"Coffee", "Comfort multiplier( didnt drink coffee )", "Cigarettes",
          "Comfort multiplier( didnt smoke )", "Remove from", "Remove to", "Min cigarettes to trigger trauma",
          "Log event ( not smoking for x days )", "Booze", "Min booze to trigger trauma",
          "Depression modifier ( after consumption )", "Depression modifier limit", "Texts",
          "NeedCigaretteText", "NeedCoffeeText", "NeedCigaretteAndCoffeeText"}},
    };
}

TEST(GameplayConfigKeys, EachRecordHoldsItsKeysInFileOrderAtItsClassVersion)
{
    for (const KeyOrderCase& testCase : KeyOrderCases())
    {
        SCOPED_TRACE(testCase.name);
        // Vector equality covers the count, the names and the order at once, so two swapped keys
        // fail just as a missing one does.
        EXPECT_EQ(KeysOf(*testCase.record), testCase.keys);
        EXPECT_EQ(testCase.record->GetVersion(), testCase.version);
        // A record without a base class passes, because the conditional then puts the root's own
        // name on the left. A record with one passes only if that base is named
        // kRootBaseClassName.
        EXPECT_STREQ(testCase.record->GetBaseClass() != nullptr
                         ? testCase.record->GetBaseClass()->GetClassName()
                         : kRootBaseClassName,
                     kRootBaseClassName);
    }
}

// The record of class T as a writer of class version 1 had it: the same
// member offsets, the keys added later left out. Entered in the class
// registry under a name of its own while it lives.
template <class T> struct VersionOneRecord
{
    // Fills m_record and leaves T's static record alone. Which keys a version 1 record has is
    // decided by T::RegisterKeys from the version passed to it, so these tests follow the class's
    // own registration and not a second key list.
    explicit VersionOneRecord(const char* name)
    {
        m_record.Register(name, kRootBaseClassName);
        RTTIClassBuilder<T> builder(&m_record);
        builder.SetVersion(1);
        T::RegisterKeys(builder, 1);
    }
    // The destructor body runs before members are destroyed, so the registry is told to drop the
    // address while the record still exists.
    ~VersionOneRecord() { RTTIClassRegistry::GetInstance().RemoveClass(&m_record); }
    // A copy would hold a second record at an address that was never registered, and its
    // destructor would still ask the registry to remove it.
    VersionOneRecord(const VersionOneRecord&) = delete;
    VersionOneRecord& operator=(const VersionOneRecord&) = delete;

    RTTIClass m_record;
};

// Writes `written` at version 1 and reads it with the class's own record
// into an object of the class's defaults.
template <class T> void ReadAtVersionOne(const T& written, T& read)
{
    // The fixed name can be reused by each test because this local leaves the registry on every
    // return, including the early returns of the ASSERT lines.
    VersionOneRecord<T> old("GameplayRecordWrittenAtVersionOne");
    const std::vector<u8> bytes = configtest::SolidBytes(old.m_record, RTTIObjectAddress(&written));
    // ASSERT macros need a void function, which is why the result comes back through `read`. A
    // failure leaves this helper only, and the caller's own checks still run.
    ASSERT_FALSE(bytes.empty());
    ASSERT_TRUE(configtest::ReadSolidBytes(*T::GetStaticRTTIClass(), bytes, RTTIObjectAddress(&read)));
}

// The missing key is the fourteenth of eighteen, so it has neighbours on both sides. "Few" comes
// from a key before it and "Higher" from the last key after it; a reader that expected a toy text
// in the bytes would be out of step by then.
TEST(GameplayConfigVersions, AScavengeReturnFileOfVersionOneKeepsTheBrokenToyTag)
{
    DravonScavengeReturnConfig written;
    written.m_fewGoodsTag.Set("Few");
    written.m_cameBackHigherMoraleTag.Set("Higher");
    // Differs from the class default, so if the key were stored after all, the last check would
    // see this text and not the default.
    written.m_iBroughtBrokenToy.Set("NotStoredAtVersionOne");
    DravonScavengeReturnConfig read;
    ReadAtVersionOne(written, read);
    EXPECT_STREQ(read.m_fewGoodsTag.GetText(), "Few");
    EXPECT_STREQ(read.m_cameBackHigherMoraleTag.GetText(), "Higher") << "the keys after it line up";
    EXPECT_STREQ(read.m_iBroughtBrokenToy.GetText(), "BackFromScavenge_IBroughtBrokenToy");
}

// Here the absent key is the last one, so the version 1 bytes end with RecoveryString and the
// reader has to stop there without asking for another text.
TEST(GameplayConfigVersions, AModifierFileOfVersionOneKeepsTheRecoveryParameterEmpty)
{
    DravonShelterItemParameterModifier written;
    written.m_recoveryString.Set("Recovering");
    written.m_recoveryStringParameter.Set("NotStoredAtVersionOne");
    DravonShelterItemParameterModifier read;
    ReadAtVersionOne(written, read);
    EXPECT_STREQ(read.m_recoveryString.GetText(), "Recovering");
    EXPECT_TRUE(read.m_recoveryStringParameter.IsEmpty());
}

// Three keys are absent, and Ingredients stands between the second and the third. Reading "Wood"
// back shows that the reader passed over the two flags and still found the list at its place.
TEST(GameplayConfigVersions, ARecipeFileOfVersionOneKeepsTheChildrenKeysAtTheirDefaults)
{
    DravonItemElementCraftingRecipe written;
    written.m_recipeValiditySeason = DravonItemElementCraftingRecipe::kSeasonSummer;
    // Both flags and the dialogue tag are set away from their defaults, so a value that slipped
    // into the bytes would show after reading.
    written.m_onlyWhenChildInShelter = true;
    written.m_onlyForChildren = true;
    written.m_teachingDialogueTag.Set("NotStoredAtVersionOne");
    DravonEquipmentItemEntryCraftingIngredient ingredient;
    ingredient.m_item.Set("Wood");
    written.m_ingredients.Add(ingredient);
    DravonItemElementCraftingRecipe read;
    ReadAtVersionOne(written, read);
    EXPECT_EQ(read.m_recipeValiditySeason, DravonItemElementCraftingRecipe::kSeasonSummer);
    // Fatal on purpose: the next line indexes the list and needs the element to exist.
    ASSERT_EQ(read.m_ingredients.Size(), 1);
    EXPECT_STREQ(read.m_ingredients[0].m_item.GetText(), "Wood");
    EXPECT_FALSE(read.m_onlyWhenChildInShelter);
    EXPECT_FALSE(read.m_onlyForChildren);
    EXPECT_TRUE(read.m_teachingDialogueTag.IsEmpty());
}

struct EnumerationCase
{
    const RTTIClass* record;
    const char* key;
    const char* valueName;
    // The number the member must hold once valueName has been set through the key.
    u32 value;
};

TEST(GameplayConfigEnumerations, AreWrittenAndReadByTheNamesOfTheirValues)
{
    DravonItemElementConfigParameterInfluence influence;
    DravonShelterItemParameterModifier modifier;
    DravonItemElementCraftingRecipe recipe;
    struct Row
    {
        EnumerationCase enumeration;
        void* object;
        // Points at the raw member inside `object`, so the stored number is checked without going
        // through the name conversion under test.
        const u32* member;
    };
    // The rows point into the three locals above, which therefore have to outlive them. Two rows
    // share `modifier`, which works because each row sets its value before checking it: the member
    // goes to 4 and then to 7.
    const Row rows[] = {
        {{DravonItemElementConfigParameterInfluence::GetStaticRTTIClass(), "Level Change Behaviour", "Floor",
          1},
         RTTIObjectAddress(&influence),
         &influence.m_levelChangeBehaviour},
        {{DravonShelterItemParameterModifier::GetStaticRTTIClass(), "ParameterType", "Triggered Cumulative",
          4},
         RTTIObjectAddress(&modifier),
         &modifier.m_parameterType},
        {{DravonShelterItemParameterModifier::GetStaticRTTIClass(), "ParameterType", "InstantOnComplete", 7},
         RTTIObjectAddress(&modifier),
         &modifier.m_parameterType},
        {{DravonItemElementCraftingRecipe::GetStaticRTTIClass(), "Resipe Validity Season", "WINTER", 1},
         RTTIObjectAddress(&recipe),
         &recipe.m_recipeValiditySeason},
    };
    for (const Row& row : rows)
    {
        const EnumerationCase& e = row.enumeration;
        SCOPED_TRACE(e.valueName);
        // Traced for the first row: setting "Floor" must leave 1 in m_levelChangeBehaviour, and
        // reading the key as a string must give "Floor" again. The assertion is fatal since the
        // later checks depend on the value having been set.
        ASSERT_TRUE(e.record->SetPropertyFromString(row.object, e.key, e.valueName));
        EXPECT_EQ(*row.member, e.value);
        EXPECT_STREQ(e.record->GetPropertyValueAsString(row.object, e.key), e.valueName);

        // The XML form carries the name.
        TiXmlElement element("Object");
        e.record->XMLSerializeProperties(row.object, element, 0);
        TiXmlPrinter printer;
        element.Accept(&printer);
        // The closing quote is part of the search, so the name has to be the whole attribute
        // value: Value="WINTER" matches, while Value="1" or a longer name does not.
        EXPECT_NE(std::string(printer.CStr()).find(std::string("Value=\"") + e.valueName + "\""),
                  std::string::npos)
            << printer.CStr();
    }
}

TEST(GameplayConfigDefaults, AStealTableEntryWithoutAPriorityKeepsMinusOne)
{
    // The nesting is Object, then Properties with a ClassName, then a Prop with Name and Value.
    // TinyXML's InsertEndChild inserts a copy, so each element must be complete before it goes
    // into its parent; an attribute set later would not reach the tree.
    TiXmlElement element("Object");
    TiXmlElement properties("Properties");
    properties.SetAttribute("ClassName", "DravonStolenItemDefinition");
    TiXmlElement name("Prop");
    name.SetAttribute("Name", "Name");
    name.SetAttribute("Value", "Meds");
    properties.InsertEndChild(name);
    element.InsertEndChild(properties);

    DravonStolenItemDefinition item;
    DravonStolenItemDefinition::GetStaticRTTIClass()->XMLDeserializeProperties(RTTIObjectAddress(&item),
                                                                               element, 0);
    EXPECT_STREQ(item.m_name.GetText(), "Meds");
    // No Prop mentions the priority, so -1 is what the constructor gave and the reader left in
    // place.
    EXPECT_EQ(item.m_priority, -1);
}
} // namespace
