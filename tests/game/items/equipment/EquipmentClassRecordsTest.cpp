/*
 * Holds the reflection data of the equipment classes against tables of expected text and reports a
 * mismatch under the class name of its row. Record finds a class record by name and Keys flattens
 * its property list into one string, so the first test compares a whole key list at once. The next
 * two tests start from ClassFactory::Create: one reads an empty XML element into the new object
 * and asks for its values as text, the other lets the configuration create its component and
 * checks the link between the two. The last test calls the display text function of the
 * configuration base on small raw buffers. The rows are independent of each other, and each loop
 * builds its own objects.
 */
#include "EquipmentRecordFills.h"
#include "game/characters/DravonPersonalityComponent.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonComponentConfig.h"
#include "game/entities/GameEntityKinds.h"
#include "game/entities/components/DravonLootComponent.h"
#include "reflection/ClassFactory.h"
#include "reflection/RTTIClass.h"
#include "reflection/RTTIProperty.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

// The class records of the equipment components as templates and saved games
// name them: class and base names, keys in declaration order with their
// flags and versions, the defaults a template that stores nothing gets, and
// the component each configuration makes.
namespace
{
using namespace equipmenttest;

// Goes through the registry by text instead of a type's GetStaticRTTIClass, so the registered
// spelling itself is under test. A name that is not registered gives null, which the caller has to
// check before using the record.
const RTTIClass* Record(const char* className)
{
    return RTTIClassRegistry::GetInstance().FindClass(className);
}

// "Key" per property in order, "Key#flags" for flags other than 0, "@N" for a
// property added in class version N above 1, "[Heading]" for an editor group.
std::string Keys(const RTTIClass& record)
{
    // Stays empty for a class without properties, which is what rows such as
    // DravonGuitarPlayerComponent expect.
    std::string keys;
    // The list holds the properties of the class itself and not those of its base: LuaClassName
    // stands in the DravonComponentConfig row and in none of the rows of the configurations
    // derived from it.
    for (const RTTIProperty* property : record.GetProperties())
    {
        // The separator goes in front of each item but the first, so there is no trailing space to
        // match. Keys such as "Valid from day" contain spaces themselves, so the result is fit for
        // comparing as a whole but cannot be split back into keys.
        if (!keys.empty())
            keys += ' ';
        // Type code 0 marks a heading, which contributes its bracketed name and skips the flags
        // and the version. A bracket in the text is not proof of a heading: "[Owner] ReqTagOwner"
        // is one ordinary key whose name starts with a bracket.
        if (property->GetTypeCode() == 0)
        {
            keys += std::string("[") + property->GetName() + "]";
            continue;
        }
        keys += property->GetName();
        if (property->GetFlags() != 0)
        {
            // Room for '#', the eight hexadecimal digits a 32-bit value can need and the
            // terminator, ten characters in all. Flags of 128 come out as "#80".
            char flags[16];
            std::snprintf(flags, sizeof(flags), "#%x", property->GetFlags());
            keys += flags;
        }
        // Versions 0 and 1 both print nothing. The version follows the flags, so a key with flags
        // 2 added in version 2 reads "ComponentId#2@2".
        if (property->GetSinceVersion() > 1)
            keys += "@" + std::to_string(property->GetSinceVersion());
    }
    return keys;
}

// One expected class record. A new equipment class needs a row here before its name, base or keys
// are covered by the test below.
struct RecordCase
{
    // Used for two separate lookups, the registry's and the class factory's.
    const char* className;
    const char* baseName;
    // No key of a row carries a higher "@N" than this number: DravonNPCSpeechComponentConfig is at
    // 3 with keys marked "@3", DravonSpeechDataEntry at 2 with "IsLocalized@2". Adding a key in a
    // new version therefore changes both the version and the key text of its row.
    u32 version;
    // Made by name through the class factory (the configurations).
    bool madeByName;
    // Must match the output of Keys character for character. Neighbouring literals are joined by
    // the language, so a line that is continued has to end in a space or two keys run together.
    const char* keys;
};

// A row with madeByName false still has to be in the registry; only the factory must refuse its
// name. That holds for the components and for records embedded in lists, such as
// DravonSpeechDataEntry.
const RecordCase kRecords[] = {
    {"DravonBuildstationComponentConfig", "DravonComponentConfig", 0, true,
     "ItemName ActionName ActionIconTexture ActionIconIndex OverrideActionAnimation EventOnComplete "
     "[NOTCONSTRUCTED] NotConstructed_ShaderPresetName NotConstructed_MeshToDisable "
     "NotConstructed_MeshToEnable "
     "[DURINGCONSTRUCTION] DuringConstruction_ShaderPresetName DuringConstruction_MeshToDisable "
     "DuringConstruction_MeshToEnable [CONSTRUCTED] Constructed_ShaderPresetName Constructed_MeshToDisable "
     "Constructed_MeshToEnable"},
    {"DravonBuildstationComponent", "DravonComponent", 0, false, "State#2"},
    {"DravonChildComponentConfig", "DravonComponentConfig", 0, true,
     "ProtectorInteractionPointsThreshold InitialProtectorTemplateName NightsAloneToRaiseDiaryEvent "
     "CraftingPerDaysToHardWork DaysWithoutChildPlayToDiaryEvent"},
    {"DravonChildComponent", "DravonComponent", 0, false,
     "Candidates#2 CurrentProtector#2 DaysSinceParentDeath#2 InitialParentFound#2 ProtectorsHistory#2 "
     "ItemsCanCraft#2 InMourning#2 NightsAloneInShelter#2 DaysWithoutPlay#2 CraftingsCount#2 "
     "PlayedPreviousDay#2 TotalCraftedItems#2 GoodMorale#2 GoodMoraleDays#2"},
    {"DravonChildProtectorCandidateEntry", "RTTIPropertiesBase", 0, false, "DwellerGUID Points"},
    {"DravonChildPlayComponentConfig", "DravonComponentConfig", 0, true,
     "ChildAnimationTag ItemAnimationName IdleItemAnimationName Duration VisibleIcon OnlyOncePerDay "
     "EnableAfterNightWithChild"},
    {"DravonChildPlayComponent", "DravonComponent", 0, false, ""},
    {"DravonChildProtectorComponentConfig", "DravonComponentConfig", 0, true,
     "ChildInteractionPointsMultiplier"},
    {"DravonChildProtectorComponent", "DravonComponent", 0, false, "CurrentChildGUID#2"},
    {"DravonDynamicMeshComponentConfig", "DravonComponentConfig", 0, true, "ComparatorType#80"},
    {"DravonDynamicMeshComponent", "DravonComponent", 0, false, ""},
    {"DravonGuitarPlayerComponentConfig", "DravonComponentConfig", 0, true,
     "PlayerTags ProbabilityOfGoodPlay"},
    {"DravonGuitarPlayerComponent", "DravonComponent", 0, false, ""},
    {"DravonMoraleBoostComponentConfig", "DravonComponentConfig", 0, true,
     "DepressionChangeOnDayBegin ComfortModifier ComfortClass"},
    {"DravonMoraleBoostComponent", "DravonComponent", 0, false, ""},
    {"DravonNPCSpeechComponentConfig", "DravonComponentConfig", 3, true,
     "Name@3 HandsAwayFromCamera@3 Dialogue Event Group after dialogue Event after dialogue IconTextureName "
     "IconIndex Story Treasure Entities [Owner] Add items after dialogue [User] Add items after dialogue "
     "[Owner] ReqTagOwner [User] ReqTagUser Required Event - GroupName Required Event - Name "
     "Required Event - Days from ReqEvent@2 Disabled by Event - GroupName@2 Disabled by Event - Name@2 "
     "Valid from day Valid to day [Owner]Add tag after dialogue [User]Add tag after dialogue NPC to dissable "
     "[Owner] Do not override anims ComponentId#2@2 ActionTags@3"},
    {"DravonNPCSpeechComponent", "DravonComponent", 0, false, ""},
    {"DravonSpeechDataEntry", "RTTIPropertiesBase", 2, false,
     "SpeechText DuractionSeconds IsOwner IsUsed#2 TimeToExecute#2 ListenerAnimName SpeakerAnimName "
     "ListenerPivotDriveDir#80 SpeakerPivotDriveDir#80 IsLocalized@2"},
    {"DravonItemEntityEquipmentEntry", "RTTIPropertiesBase", 0, false, "Name Class Count"},
    {"DravonNonAttackableComponentConfig", "DravonComponentConfig", 0, true,
     "AttackAttemptText FirstTimeText TurnOffEvents TurnOffOnTag"},
    {"DravonNonAttackableComponentEventsConfig", "RTTIPropertiesBase", 0, false,
     "TurnOffOnEvent TurnOffOnEventGroup"},
    {"DravonNonAttackableComponent", "DravonComponent", 0, false, "IsEverUsed#2"},
    {"DravonShelterDefenceComponentConfig", "DravonComponentConfig", 0, true, "LastDefense"},
    {"DravonShelterDefenceComponent", "DravonComponent", 0, false, "State#2 BaseTemplate#2 BaseBuffer#2"},
    {"DravonStimulantComponentConfig", "DravonComponentConfig", 0, true,
     "Coffes per day Cigarettes per day Booze to become drunkard"},
    {"DravonStimulantComponent", "DravonComponent", 0, false,
     "CoffeeRequirementFullfilled#2 CigaretteRequirementFullfilled#2 NotSmokingFor#2 DrunkBooze#2"},
    {"DravonLootGeneratorComponentConfig", "DravonComponentConfig", 0, true, "LootGeneratorName"},
    {"DravonLootGeneratorComponent", "DravonComponent", 0, false, ""},
    {"DravonLootComponent", "DravonComponent", 0, false, ""},
    {"DravonPersonalityComponent", "DravonComponent", 0, false, ""},
    {"DravonRemoveAfterUseComponent", "DravonComponent", 0, false, "IsRemoved#2 IsScavenged#2"},
    {"DravonComponent", "RTTIPropertiesBase", 0, false, ""},
    {"DravonComponentConfig", "RTTIPropertiesBase", 0, true, "LuaClassName"},
};

TEST(EquipmentClassRecords, EveryRecordHasItsNameBaseVersionAndKeysInDeclarationOrder)
{
    LinkGameEntityKinds();
    for (const RecordCase& c : kRecords)
    {
        // Adds the class name to a failure message, since the assertions in the loop have the same
        // line for all rows.
        SCOPED_TRACE(c.className);
        const RTTIClass* record = Record(c.className);
        // The assertion leaves the test function, so a missing class also ends the check of the
        // rows after it. The EXPECT checks further down let the loop go on.
        ASSERT_NE(record, nullptr) << "not registered";
        // A root record has no base record; its base is named "RTTIPropertiesBase".
        const RTTIClass* base = record->GetBaseClass();
        EXPECT_STREQ(base != nullptr ? base->GetClassName() : kRootBaseClassName, c.baseName);
        EXPECT_EQ(record->GetVersion(), c.version);
        // Compares order as well as content: two keys that change places fail here even if names,
        // flags and versions are unchanged.
        EXPECT_EQ(Keys(*record), c.keys);
        // The factory hands over ownership, and the pointer deletes the object at the end of each
        // round. For a name it cannot make, the result is null and the comparison below expects
        // exactly that.
        std::unique_ptr<RTTIPolyBaseClass> made(ClassFactory::Create(c.className));
        EXPECT_EQ(made != nullptr, c.madeByName);
        // Compares addresses: the object must answer with the very record the registry holds, not
        // with another one of equal content.
        if (made)
            EXPECT_EQ(made->GetRTTIClass(), record);
    }
}

// A configuration stored without values, as a template's entry that names
// only its class, reads with the defaults of the tables (a conversation's
// ComponentId excepted: loading gives a negative id a fresh one).
TEST(EquipmentClassRecords, AConfigurationReadFromAnEntryWithoutValuesHasTheTablesDefaults)
{
    struct DefaultCase
    {
        const char* className;
        const char* key;
        // The value in its text form, whatever the type of the property: an index of minus one is
        // "-1" and the flag VisibleIcon, when off, is "0".
        const char* text;
    };
    // Keys are written as the record names them, with spaces and punctuation, and not as the C++
    // members are called: "Valid to day" stands for m_validToDay.
    const DefaultCase cases[] = {
        {"DravonNPCSpeechComponentConfig", "Event after dialogue", "default"},
        {"DravonNPCSpeechComponentConfig", "IconIndex", "-1"},
        {"DravonNPCSpeechComponentConfig", "Valid from day", "-1"},
        {"DravonNPCSpeechComponentConfig", "Valid to day", "-1"},
        {"DravonNPCSpeechComponentConfig", "Required Event - Days from ReqEvent", "0"},
        {"DravonNPCSpeechComponentConfig", "Event Group after dialogue", ""},
        {"DravonBuildstationComponentConfig", "ActionName", "UseCrafter"},
        {"DravonBuildstationComponentConfig", "ActionIconIndex", "0"},
        {"DravonChildComponentConfig", "NightsAloneToRaiseDiaryEvent", "3"},
        {"DravonChildComponentConfig", "CraftingPerDaysToHardWork", "3"},
        {"DravonChildComponentConfig", "DaysWithoutChildPlayToDiaryEvent", "2"},
        {"DravonChildPlayComponentConfig", "VisibleIcon", "0"},
        {"DravonShelterDefenceComponentConfig", "LastDefense", "0"},
        {"DravonLootGeneratorComponentConfig", "LootGeneratorName", ""},
        {"DravonNonAttackableComponentConfig", "TurnOffOnTag", ""},
        {"DravonMoraleBoostComponentConfig", "ComfortClass", ""},
        {"DravonDynamicMeshComponentConfig", "ComparatorType", "0"},
        {"DravonStimulantComponentConfig", "Coffes per day", "-1"},
        {"DravonStimulantComponentConfig", "Cigarettes per day", "-1"},
        {"DravonStimulantComponentConfig", "Booze to become drunkard", "-1"},
    };
    for (const DefaultCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.className) + " " + c.key);
        // A fresh object for each row, so that nothing read for one key can influence the next.
        std::unique_ptr<RTTIPolyBaseClass> config(ClassFactory::Create(c.className));
        ASSERT_NE(config, nullptr);
        // Carries a name but no attributes and no children, so there is no stored value for any
        // key to find.
        TiXmlElement element(c.className);
        // Run although there is nothing to read, because the defaults must also survive loading.
        // Checking the object straight after construction would miss a read that overwrites absent
        // keys.
        config->XMLDeserialize(element, 0);
        const char* text = config->GetPropertyValueAsString(c.key);
        ASSERT_NE(text, nullptr);
        EXPECT_STREQ(text, c.text);
    }

    // The floats, as values.
    EXPECT_EQ(DravonChildPlayComponentConfig().m_duration, 10.0f);
    // These objects come straight from their constructors, without an XML pass. Comparing floats
    // with == is right here, since nothing is calculated and each expected literal has the type of
    // its member.
    EXPECT_EQ(DravonChildProtectorComponentConfig().m_childInteractionPointsMultiplier, 1.0f);
    EXPECT_EQ(DravonGuitarPlayerComponentConfig().m_probabilityOfGoodPlay, 0.5f);
    EXPECT_EQ(DravonChildComponentConfig().m_protectorInteractionPointsThreshold, 0.0f);
    EXPECT_EQ(DravonMoraleBoostComponentConfig().m_depressionChangeOnDayBegin, 0.0f);
    // An integer, not a float: an entry that leaves out its count stands at 1, not at 0.
    EXPECT_EQ(DravonItemEntityEquipmentEntry().m_count, 1);
    EXPECT_EQ(DravonSpeechDataEntry().m_listenerPivotDriveDir, DravonSpeechDataEntry::kPivotDriveDisabled);
}

// Each configuration answers its own class name and makes the component
// whose class name is its own without "Config", pointing back at it; the
// component's class row decides whether its state goes into saved games.
TEST(EquipmentClassRecords, EachConfigurationMakesItsOwnComponentBoundToIt)
{
    struct CreateCase
    {
        const char* configName;
        const char* componentName;
        // Whether the component must report saved state. Having properties does not settle it:
        // DravonNonAttackableComponent lists IsEverUsed in the table above and is still expected
        // to answer false.
        bool savedState;
    };
    const CreateCase cases[] = {
        {"DravonBuildstationComponentConfig", "DravonBuildstationComponent", true},
        {"DravonChildComponentConfig", "DravonChildComponent", true},
        {"DravonChildPlayComponentConfig", "DravonChildPlayComponent", false},
        {"DravonChildProtectorComponentConfig", "DravonChildProtectorComponent", true},
        {"DravonDynamicMeshComponentConfig", "DravonDynamicMeshComponent", false},
        {"DravonGuitarPlayerComponentConfig", "DravonGuitarPlayerComponent", false},
        {"DravonMoraleBoostComponentConfig", "DravonMoraleBoostComponent", false},
        {"DravonNPCSpeechComponentConfig", "DravonNPCSpeechComponent", false},
        {"DravonNonAttackableComponentConfig", "DravonNonAttackableComponent", false},
        {"DravonShelterDefenceComponentConfig", "DravonShelterDefenceComponent", true},
        {"DravonStimulantComponentConfig", "DravonStimulantComponent", true},
        {"DravonLootGeneratorComponentConfig", "DravonLootGeneratorComponent", false},
    };
    for (const CreateCase& c : cases)
    {
        SCOPED_TRACE(c.configName);
        // Owns the configuration until the end of the round. The component created below points
        // back at it, so the configuration has to outlive the component.
        std::unique_ptr<RTTIPolyBaseClass> made(ClassFactory::Create(c.configName));
        // Gives null for a missing object as well as for one of an unrelated type, so the single
        // assertion after it covers both.
        auto* config = dynamic_cast<DravonComponentConfig*>(made.get());
        ASSERT_NE(config, nullptr);
        EXPECT_STREQ(config->GetClassName(), c.configName);
        // The name is asked for twice because it comes by two routes, from the object and from its
        // class record, and the two must agree.
        EXPECT_STREQ(config->GetRTTIClass()->GetClassName(), c.configName);

        // Called with 0, and the component is expected to report a null host further down.
        DravonComponent* component = config->CreateComponent(0);
        ASSERT_NE(component, nullptr);
        EXPECT_STREQ(component->GetClassName().c_str(), c.componentName);
        EXPECT_STREQ(component->GetRTTIClass()->GetClassName(), c.componentName);
        EXPECT_EQ(component->GetConfig(), config);
        EXPECT_EQ(component->HasSavedState(), c.savedState);
        EXPECT_EQ(component->GetHost(), nullptr);
        // The component is a raw pointer that the test has to delete itself. No assertion between
        // the null check and here leaves the function, so a failed expectation does not skip the
        // deletion.
        delete component;
    }
}

// The configuration base's summary appends the run-time class name to what
// the buffer holds, cut to the buffer and always terminated.
TEST(EquipmentClassRecords, TheConfigurationSummaryAppendsTheRunTimeClassName)
{
    // Taken from the record of the base, not from that of a derived configuration, so the derived
    // name in the output can only come from the object passed in.
    const RTTIClass::DisplayTextFunction summary =
        DravonComponentConfig::GetStaticRTTIClass()->GetDisplayTextFunction();
    ASSERT_NE(summary, nullptr);
    DravonGuitarPlayerComponentConfig guitar;
    // The cast comes first because the function belongs to the base's record and expects the
    // address of that base part of the object.
    const void* address = RTTIObjectAddress(static_cast<DravonComponentConfig*>(&guitar));

    // The 12 characters already present and the 33 of the class name make 45, which with the
    // terminator fits in 64 bytes, so nothing is cut.
    char buffer[64] = "Components: ";
    summary(address, buffer, sizeof(buffer));
    EXPECT_STREQ(buffer, "Components: DravonGuitarPlayerComponentConfig");

    // Twelve bytes leave room for eleven characters and the terminator, so the name ends after
    // "DravonGuita".
    char small[12] = "";
    summary(address, small, sizeof(small));
    EXPECT_STREQ(small, "DravonGuita");

    // All eight bytes are filled with 'x', so the buffer holds no terminator to append after. The
    // function must not search beyond the given size; the expected text starts at the first byte
    // and keeps seven characters, "DravonG".
    char unterminated[8];
    std::memset(unterminated, 'x', sizeof(unterminated));
    summary(address, unterminated, sizeof(unterminated));
    EXPECT_STREQ(unterminated, "DravonG");
}
} // namespace
