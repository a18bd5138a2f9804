/*
 * Pins the stored layout of item definitions and of the configuration that holds them, so that a
 * key renamed, moved or given another version fails here. The tests walk the reflected class
 * records for names, order, versions and flags, then send filled objects through the binary and
 * XML forms and compare them property by property. Older files are imitated by writing an object
 * through a temporary record of an earlier version and reading the bytes with the current one. The
 * last tests cover the post-load step, which a binary load also runs, and the reset.
 */
#include "ItemDefinitionFill.h"
#include "game/config/GameplayRecordForms.h"
#include "game/items/DravonItemConfig.h"
#include "reflection/RTTIClass.h"
#include "reflection/RTTIProperty.h"
#include "reflection/SolidStream.h"
#include "reflection/xml/XMLObjectText.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

// The stored forms of the item definition and the item configuration: their
// keys in file order, the binary and XML forms of filled objects, files
// written at older class versions, and the step after every load.
namespace
{
using itemtest::FillDefinition;
using itemtest::FillItemConfig;

const RTTIClass& ItemDefinitionRecord()
{
    return *DravonItemElementConfig::GetStaticRTTIClass();
}

// Headings sit in the same property list as the keys but are no values to compare, so the tests
// pass over them wherever they count keys or check contents.
bool IsEditorHeading(const RTTIProperty& property)
{
    return property.GetTypeCode() == kTypeGroup || property.GetTypeCode() == kTypeSeparator;
}

// The record's keys in declaration order, an editor group as "[name]".
std::vector<std::string> DeclaredKeys(const RTTIClass& record)
{
    std::vector<std::string> keys;
    for (const RTTIProperty* property : record.GetProperties())
    {
        // A std::string must not be built from a null pointer, so a property without a name is
        // listed as an empty one and shows up as a difference in the comparison.
        const std::string name = property->GetName() != nullptr ? property->GetName() : "";
        keys.push_back(property->GetTypeCode() == kTypeGroup ? "[" + name + "]" : name);
    }
    return keys;
}

// T's class record as a writer of `version` had it: the same members, the
// keys of that version only. Entered in the class registry under a name of
// its own while it lives.
template <class T> struct ItemRecordAtVersion
{
    // The name is kept in a member, so the pointer handed to Register stays valid for as long as
    // the record does. Both the builder's version and the version given to RegisterKeys have to be
    // the same number, since the first labels the record and the second picks its keys.
    explicit ItemRecordAtVersion(u32 version)
    {
        m_name = std::string(T::kRTTIClassName) + "WrittenAtVersion" + std::to_string(version);
        m_record.Register(m_name.c_str(), kRootBaseClassName);
        RTTIClassBuilder<T> builder(&m_record);
        builder.SetVersion(version);
        T::RegisterKeys(builder, version);
    }
    // The body runs before the members are destroyed, so the registry lets go of the record while
    // the record and its name still exist.
    ~ItemRecordAtVersion() { RTTIClassRegistry::GetInstance().RemoveClass(&m_record); }
    // Copying is barred because the registry is given the address of this very m_record; a copy's
    // record would sit at another address that was not entered, yet its destructor would ask for
    // its removal.
    ItemRecordAtVersion(const ItemRecordAtVersion&) = delete;
    ItemRecordAtVersion& operator=(const ItemRecordAtVersion&) = delete;

    std::string m_name;
    RTTIClass m_record;
};
} // namespace

TEST(ItemDefinitionKeys, HoldsItsNinetyTwoKeysInFileOrderUnderSixGroups)
{
    // The order is part of the expectation, not just the set of names. "Bar color" stands ahead of
    // the first group and so belongs to none of them. A new key has to be added here at its
    // declared place and counted in the total below.
    const std::vector<std::string> expected = {
        "Bar color",
        "[Item]",
        "Name",
        "Class",
        "Value",
        "IconTextureName",
        "IconIndex",
        "StringName",
        "StringDescription",
        "OneUsePerDay",
        "HP",
        "BrokenItemName",
        "DamageOnUsage",
        "SpeakOnBrokenItem",
        "Tags",
        "Destroy On Use",
        "Speak package Id",
        "TakeSound",
        "MinLootLocationGroup",
        "IsZK3HeritageItem",
        "[InventoryItem]",
        "StackSize",
        "PreserveCountFractureAfterEnemyDeath",
        "PrimaryCategory",
        "SecondaryCategory",
        "[EquipmentItem]",
        "CanBeConsumedOnScavenge",
        "Template",
        "Mount",
        "Animation Tag",
        "Mount position",
        "Mount rotation",
        "Sound id",
        "SFX template",
        "Slot",
        "PassiveMultipliers",
        "PassiveAddModifiers",
        "PassiveToolMultipliers",
        "BulletsPerShot",
        "BulletTimeInterval",
        "CombatSinA",
        "CombatSinB",
        "CombatSinC",
        "CombatSinMax",
        "CooldownTime",
        "HitReactionTime",
        "DamageBoostMultiplier",
        "DamageBoostMaxDistance",
        "ConsumeTime",
        "CollectTime",
        "WeaponIconIndex",
        "WeaponAlternativeIconIndex",
        "CriticalWeaponIconIndex",
        "CriticalWeaponAlternativeIconIndex",
        "WeaponImageIndex",
        "WeaponAlternativeImageIndex",
        "WeaponDwellerCloseCombatRange",
        "AddSlotsToContainer",
        "DisableTradeWhenEquiped",
        "ShellName",
        "WeaponRange",
        "[ItemInfluences]",
        "Influences",
        "LevelInfluences",
        "Excluded items",
        "[Crafting]",
        "CraftingGroup",
        "DeploymentMode",
        "DeploymentTag",
        "BuildstationItemName",
        "TakeCraftedIconTextureName",
        "TakeCraftedIconIndex",
        "CraftingWaitSpeech",
        "CraftingRecipes",
        "UseCrafterIconTextureName",
        "UseCrafterIconIndex",
        "CraftingAnimation",
        "ChildCanBeTaught",
        "TeachingTimeMult",
        "ChildCraftingTimeMult",
        "[ShelterItem]",
        "ShelterItemName",
        "IncompleteShelterItemName",
        "ParamModifiers",
        "UseItemAnimationId",
        "UseItemSpecialAnimations",
        "FuelResourceItem",
        "FuelResourceCount",
        "FuelTimeAmount",
        "LooseFuelOnBreak",
        "UnFocusDwellerOnOrder",
        "FuelResourceIconTextureName",
        "FuelResourceIconIndex",
        "ComfortClass",
        "DefenseBoost",
        "ItemToDeactivate",
        "ComfortModifier",
        "MaxCountInShelter",
    };
    const RTTIClass& record = ItemDefinitionRecord();
    EXPECT_EQ(DeclaredKeys(record), expected);
    EXPECT_EQ(record.GetVersion(), 4u);
    EXPECT_EQ(record.GetBaseClass(), nullptr);

    // Each group heads exactly the keys up to the next one.
    const Dynarray<RTTIProperty*>& properties = record.GetProperties();
    // Counts the plain keys and, at each heading, looks ahead to the next one. For
    // "[InventoryItem]" at index 20 the next heading is "[EquipmentItem]" at 25, so the group must
    // report 25 - 20 - 1 = 4 keys. The last group runs to the end of the list.
    int keys = 0;
    for (i32 i = 0; i < properties.Size(); ++i)
    {
        if (!IsEditorHeading(*properties[i]))
        {
            ++keys;
            continue;
        }
        i32 next = i + 1;
        while (next < properties.Size() && !IsEditorHeading(*properties[next]))
            ++next;
        EXPECT_EQ(static_cast<const RTTIPropertyGroup*>(properties[i])->GetCount(), next - i - 1)
            << properties[i]->GetName();
    }
    // The 98 expected entries less the 6 groups.
    EXPECT_EQ(keys, 92);

    const RTTIClass& config = *DravonItemConfig::GetStaticRTTIClass();
    EXPECT_EQ(DeclaredKeys(config), (std::vector<std::string>{"Entries", "Classes", "MaxCooldownTime", "PrimaryCategories",
                                                        "SecondaryCategories", "MinPowerLevelToRunForCrafting"}));
    EXPECT_EQ(config.GetVersion(), 2u);
    EXPECT_EQ(DeclaredKeys(*DravonInventoryClassConfig::GetStaticRTTIClass()),
              (std::vector<std::string>{"Name", "MultipleUseSameDay"}));
    EXPECT_EQ(DeclaredKeys(*DravonEquipmentPassiveMultiplierEntry::GetStaticRTTIClass()),
              (std::vector<std::string>{"ParameterName", "MultiplierValue"}));
    EXPECT_EQ(DeclaredKeys(*DravonEquipmentPassiveAddModifierEntry::GetStaticRTTIClass()),
              (std::vector<std::string>{"ParameterName", "ModifierValue"}));
}

TEST(ItemDefinitionKeys, VersionsFlagsAndEnumerationNamesAreTheStoredOnes)
{
    struct KeyCase
    {
        const RTTIClass* record;
        const char* key;
        u32 sinceVersion;
        u32 flags;
    };
    const RTTIClass* definition = &ItemDefinitionRecord();
    const RTTIClass* config = DravonItemConfig::GetStaticRTTIClass();
    // A sinceVersion of 0 marks a key that files of each version hold; 2, 3 and 4 mark keys that
    // came with that version. A change to one of these numbers changes which keys are expected in
    // files already written.
    const KeyCase cases[] = {
        {definition, "Bar color", 0, 0x4080},
        {definition, "MinLootLocationGroup", 0, 0x80},
        {definition, "IsZK3HeritageItem", 4, 0x2},
        {definition, "Mount position", 0, 0x40},
        {definition, "SFX template", 0, 0x1000},
        {definition, "Slot", 0, 0x80},
        {definition, "CraftingGroup", 0, 0x2},
        {definition, "DeploymentMode", 0, 0x80},
        {definition, "BuildstationItemName", 4, 0},
        {definition, "CraftingRecipes", 0, 0x100000},
        {definition, "CraftingAnimation", 2, 0},
        {definition, "ChildCanBeTaught", 2, 0},
        {definition, "TeachingTimeMult", 2, 0},
        {definition, "ChildCraftingTimeMult", 2, 0},
        {definition, "ItemToDeactivate", 3, 0},
        {definition, "MaxCountInShelter", 0, 0},
        {config, "Entries", 0, 0x100000},
        {config, "Classes", 0, 0x100000},
        {config, "MaxCooldownTime", 0, 0x2},
        {config, "MinPowerLevelToRunForCrafting", 2, 0},
    };
    for (const KeyCase& c : cases)
    {
        SCOPED_TRACE(c.key);
        const RTTIProperty* property = c.record->FindProperty(c.key);
        // Asserted rather than expected, because the next two checks dereference the property.
        ASSERT_NE(property, nullptr);
        EXPECT_EQ(property->GetSinceVersion(), c.sinceVersion);
        EXPECT_EQ(property->GetFlags(), c.flags);
    }

    // The enumerations' text form names their values by index.
    struct TextCase
    {
        const char* key;
        u32 value;
        const char* text;
    };
    // The texts are matched as they are stored, "Meelee" included, so a respelling on either side
    // alone would stop the value from being read.
    const TextCase texts[] = {{"Slot", DravonItemElementConfig::kSlotMeelee, "Meelee"},
                              {"Slot", DravonItemElementConfig::kSlotBag, "Bag"},
                              {"DeploymentMode", DravonItemElementConfig::kDeployConsume, "Consume"},
                              {"DeploymentMode", DravonItemElementConfig::kDeployBuildStation, "Build station"},
                              {"DeploymentMode", DravonItemElementConfig::kDeployOther, "Other"}};
    for (const TextCase& c : texts)
    {
        SCOPED_TRACE(c.text);
        DravonItemElementConfig read;
        ASSERT_TRUE(definition->SetPropertyFromString(RTTIObjectAddress(&read), c.key, c.text));
        // One table serves two members, so the key decides which of them the text must have
        // reached. The object is fresh for each case, and no value can be left from the one
        // before.
        EXPECT_EQ(std::string(c.key) == "Slot" ? read.m_slot : read.m_deploymentMode, c.value);
    }
    // The extra data of an enumeration key is an array of names ended by a null pointer. The
    // checks take both ends and the terminator: index 0 is "A", index count - 1 is "Z", and index
    // count must be null, which fails if the names and the enumeration's count drift apart.
    const char* const* letters =
        static_cast<const char* const*>(definition->FindProperty("MinLootLocationGroup")->GetExtraData());
    ASSERT_NE(letters, nullptr);
    EXPECT_STREQ(letters[0], "A");
    EXPECT_STREQ(letters[DravonItemElementConfig::kLootLocationGroupCount - 1], "Z");
    EXPECT_EQ(letters[DravonItemElementConfig::kLootLocationGroupCount], nullptr);
}

TEST(ItemDefinitionForms, TheFillReachesEveryKeyAndACopyKeepsThemAll)
{
    DravonItemElementConfig filled;
    FillDefinition(filled, "Carbine");
    const DravonItemElementConfig defaults;
    // A key that the fill left at its default would compare equal after a round trip even if it
    // had been lost. This loop therefore backs the other form tests: when a key is added to the
    // definition, the fill must set it too. The heritage flag is the one exception and is set by
    // hand where it matters.
    for (const RTTIProperty* property : ItemDefinitionRecord().GetProperties())
    {
        if (IsEditorHeading(*property) || std::strcmp(property->GetName(), "IsZK3HeritageItem") == 0)
            continue;
        EXPECT_FALSE(property->Equals(RTTIObjectAddress(&filled), RTTIObjectAddress(&defaults)))
            << property->GetName() << " is left at its default by the fill";
    }

    // Construction and assignment are checked apart, as either could drop a member the other
    // copies.
    DravonItemElementConfig copied(filled);
    EXPECT_TRUE(ItemDefinitionRecord().PropertiesEqual(RTTIObjectAddress(&copied), RTTIObjectAddress(&filled)));
    DravonItemElementConfig assigned;
    assigned = filled;
    EXPECT_TRUE(ItemDefinitionRecord().PropertiesEqual(RTTIObjectAddress(&assigned), RTTIObjectAddress(&filled)));
    // The fill leaves this flag alone, so the comparisons above would not notice its loss. Here it
    // is set on the source and assigned over an object that was filled without it.
    copied.m_isHeritageItem = true;
    assigned = copied;
    EXPECT_TRUE(assigned.m_isHeritageItem);
}

TEST(ItemDefinitionForms, AFilledConfigurationComesBackEqualFromTheSolidAndTheXMLForm)
{
    const RTTIClass& record = *DravonItemConfig::GetStaticRTTIClass();
    DravonItemConfig written;
    FillItemConfig(written);

    Dynarray<u8> image;
    ASSERT_TRUE(written.SolidSerializeToImage(image, 0));
    DravonItemConfig solid;
    // Begins to listen before the first read and stays for both, so the final check on the log
    // covers the binary and the XML form.
    LogCapture log;
    ASSERT_TRUE(solid.SolidDeserializeFromImage(image.Data, static_cast<u32>(image.CurrentSize), 0)) << log.All();
    // The editor colour stays in the text form only.
    DravonItemConfig expected;
    // A second fill gives the expected contents, with only the colour put back to its default,
    // since a freshly made object that is read from the binary form keeps that default.
    FillItemConfig(expected);
    for (DravonItemElementConfig& definition : expected.m_entries)
        definition.m_barColor = DravonItemElementConfig().m_barColor;
    EXPECT_TRUE(record.PropertiesEqual(RTTIObjectAddress(&solid), RTTIObjectAddress(&expected)));

    Dynarray<char> text;
    ASSERT_TRUE(XMLSerializeToText(written, text));
    DravonItemConfig xml;
    ASSERT_TRUE(XMLDeserializeFromText(xml, text.Data, "ItemConfig.xml")) << log.All();
    EXPECT_TRUE(record.PropertiesEqual(RTTIObjectAddress(&xml), RTTIObjectAddress(&written)));
    EXPECT_EQ(xml.m_entries[0].m_barColor, 5u);
    // An enumeration is written to XML by its name and not by its number, which keeps text files
    // readable if the numbers move.
    EXPECT_NE(std::string(text.Data).find("<Prop Name=\"Slot\" Value=\"Bag\""), std::string::npos);
    EXPECT_FALSE(log.Contains("names no value")) << log.All();
}

TEST(ItemDefinitionForms, TheEditorColourIsNeverInTheBinaryForm)
{
    DravonItemElementConfig plain;
    DravonItemElementConfig coloured;
    coloured.m_barColor = 0xFFFFFFFFu;
    const std::vector<u8> plainBytes = configtest::SolidBytes(ItemDefinitionRecord(), RTTIObjectAddress(&plain));
    const std::vector<u8> colouredBytes = configtest::SolidBytes(ItemDefinitionRecord(), RTTIObjectAddress(&coloured));
    // Two failed writes would both give no bytes and compare equal, so an empty result has to stop
    // the test first.
    ASSERT_FALSE(plainBytes.empty());
    EXPECT_EQ(colouredBytes, plainBytes);

    // A stored definition read over a coloured one leaves its colour.
    DravonItemElementConfig read;
    read.m_barColor = 9;
    ASSERT_TRUE(configtest::ReadSolidBytes(ItemDefinitionRecord(), colouredBytes, RTTIObjectAddress(&read)));
    EXPECT_EQ(read.m_barColor, 9u);
}

TEST(ItemDefinitionForms, FilesOfOlderVersionsKeepTheLaterKeysAtTheirDefaults)
{
    DravonItemElementConfig filled;
    FillDefinition(filled, "Carbine");
    // Completes the fill, so that the flag added in version 4 differs from its default and the
    // loop can tell a stored flag from a skipped one.
    filled.m_isHeritageItem = true;
    const DravonItemElementConfig defaults;
    for (u32 version : {1u, 2u, 3u, 4u})
    {
        SCOPED_TRACE("version " + std::to_string(version));
        ItemRecordAtVersion<DravonItemElementConfig> old(version);
        // The bytes are written through the record of the older version and read through the
        // current one, as happens when a newer program opens an old file.
        const std::vector<u8> bytes = configtest::SolidBytes(old.m_record, RTTIObjectAddress(&filled));
        ASSERT_FALSE(bytes.empty());
        DravonItemElementConfig read;
        ASSERT_TRUE(configtest::ReadSolidBytes(ItemDefinitionRecord(), bytes, RTTIObjectAddress(&read)));
        for (const RTTIProperty* property : ItemDefinitionRecord().GetProperties())
        {
            if (IsEditorHeading(*property))
                continue;
            // At version 2, "CraftingAnimation" (since 2) must come back filled, while
            // "ItemToDeactivate" (since 3) and "BuildstationItemName" (since 4) must stay at their
            // defaults. "Bar color" dates from version 0 but is left out of the binary form, so it
            // is expected at its default in all four rounds.
            const bool stored = property->GetSinceVersion() <= version && !property->IsLeftOutOfSolid(0);
            const DravonItemElementConfig& expected = stored ? filled : defaults;
            EXPECT_TRUE(property->Equals(RTTIObjectAddress(&read), RTTIObjectAddress(&expected)))
                << property->GetName() << (stored ? " is not read back" : " does not keep its default");
        }
    }

    // A configuration file of version 1 keeps the running level's default.
    DravonItemConfig written;
    FillItemConfig(written);
    ItemRecordAtVersion<DravonItemConfig> old(1);
    const std::vector<u8> bytes = configtest::SolidBytes(old.m_record, RTTIObjectAddress(&written));
    DravonItemConfig read;
    ASSERT_TRUE(configtest::ReadSolidBytes(*DravonItemConfig::GetStaticRTTIClass(), bytes, RTTIObjectAddress(&read)));
    // The fill sets this level to 4 and the key dates from version 2, so a file of version 1
    // cannot carry it and the default of 2 remains. The entries and classes checked next show that
    // the rest of the file was still read.
    EXPECT_EQ(read.m_minPowerLevelToRunForCrafting, 2);
    ASSERT_EQ(read.m_entries.Size(), 2);
    EXPECT_EQ(read.m_entries[1].m_name, NameString("Rack"));
    ASSERT_EQ(read.m_classes.Size(), 1);
    EXPECT_TRUE(read.m_classes[0].m_multipleUseSameDay);
}

TEST(ItemConfigPostLoad, TheLargestCooldownIsNeverBelowATenthOfASecond)
{
    struct CooldownCase
    {
        const char* name;
        std::vector<float> cooldowns;
        float expected;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A comparison with a NaN is false, so its place in the list matters: it must neither become
    // the largest value nor hide a later one. {NaN, 0.02} falls back to the floor of 0.1, and
    // {NaN, 4} gives 4.
    const CooldownCase cases[] = {
        {"no definitions", {}, 0.1f},
        {"all below the floor", {0.05f, 0.0f}, 0.1f},
        {"negative", {-3.0f}, 0.1f},
        {"not a number", {nan, 0.02f}, 0.1f},
        {"the largest wins", {1.0f, 2.5f, 0.3f}, 2.5f},
        {"after a bad one", {nan, 4.0f}, 4.0f},
    };
    for (const CooldownCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        DravonItemConfig config;
        // A stale value larger than each case's cooldowns: the step has to compute the maximum
        // anew and not start from what the field held.
        config.m_maxCooldownTime = 99.0f;
        for (float cooldown : c.cooldowns)
            configtest::Append(config.m_entries).m_cooldownTime = cooldown;
        config.RunPostLoad();
        // Exact comparison is right here, since the result is one of the inputs or the floor
        // itself and no arithmetic rounds it.
        EXPECT_EQ(config.m_maxCooldownTime, c.expected);
    }
}

TEST(ItemConfigPostLoad, EveryRecipeIsNamedAfterTheDefinitionThatHoldsIt)
{
    DravonItemConfig written;
    FillItemConfig(written);
    // Adds a second recipe without a name to "Rack", so the test sees that the whole list of a
    // definition is named and not just its first recipe.
    configtest::Append(written.m_entries[1].m_craftingRecipes);
    Dynarray<u8> image;
    ASSERT_TRUE(written.SolidSerializeToImage(image, 0));
    DravonItemConfig read;
    ASSERT_TRUE(read.SolidDeserializeFromImage(image.Data, static_cast<u32>(image.CurrentSize), 0));
    ASSERT_EQ(read.m_entries.Size(), 2);
    EXPECT_EQ(read.m_maxCooldownTime, 2.5f);
    ASSERT_EQ(read.m_entries[1].m_craftingRecipes.Size(), 2);
    EXPECT_EQ(read.m_entries[0].m_craftingRecipes[0].m_name, NameString("Carbine"));
    EXPECT_EQ(read.m_entries[1].m_craftingRecipes[0].m_name, NameString("Rack"));
    EXPECT_EQ(read.m_entries[1].m_craftingRecipes[1].m_name, NameString("Rack"));

    // Run again (as after further item files), it follows a renamed holder.
    read.m_entries[1].m_name = NameString("GunRack");
    // The names are written again even where a recipe already has one; if only empty names were
    // filled in, the old "Rack" would remain.
    read.RunPostLoad();
    EXPECT_EQ(read.m_entries[1].m_craftingRecipes[1].m_name, NameString("GunRack"));
}

TEST(ItemConfigReset, EmptiesTheListsAndKeepsTheRunningLevel)
{
    DravonItemConfig config;
    FillItemConfig(config);
    config.Reset();
    EXPECT_TRUE(config.m_entries.IsEmpty());
    EXPECT_TRUE(config.m_classes.IsEmpty());
    EXPECT_TRUE(config.m_primaryCategories.IsEmpty());
    EXPECT_TRUE(config.m_secondaryCategories.IsEmpty());
    EXPECT_EQ(config.m_maxCooldownTime, DravonItemConfig::kLeastMaxCooldownTime) << "as a load of no definitions";
    // 4 is what the fill had set and differs from the default of 2, so this tells a kept value
    // from one put back to its default.
    EXPECT_EQ(config.m_minPowerLevelToRunForCrafting, 4);
}
