/*
 * Checks the stored form of four item records through their runtime class descriptions. For each
 * record type a table row pairs the expected keys, version and default texts with the values that
 * an object really holds after it was read from an element without keys. The values are read while
 * the table is being built, and the loop afterwards only compares. Keys are listed in the order of
 * the record's properties, and the defaults follow the same order, so moving a property changes
 * both lists.
 */
#include "game/config/DravonItemElementConfigParameterInfluence.h"
#include "game/config/DravonShelterItemParameterModifier.h"
#include "game/content/CatalogueRecordForms.h"
#include "game/items/DravonEquipmentPassiveEntries.h"

#include <gtest/gtest.h>

#include <tinyxml.h>

#include <string>
#include <vector>

// The four records by which items act on parameters: each record's keys
// with their flags and versions, and what an entry read without any key
// holds (the neutral multiplier, no addition, range limits off at -1).
namespace itemparametermodifierrecordstest
{
// The expected side of one table row. It holds no object of the record type, only the class
// description, which lets records of different types share one table.
struct RecordCase
{
    const char* name;
    const RTTIClass* record;
    u32 version;
    // Suffixes such as "#80" and "@2" appear in this list only. The defaults name the same
    // property without them, as in "ParameterType=Constant" for "ParameterType#80".
    std::vector<std::string> keys;
    // "key=value" as the record's text form gives it, for an entry read from
    // an element holding no key.
    std::vector<std::string> defaults;
};

// A T read from an element without keys, as "key=value" in key order.
template <class T> std::vector<std::string> ReadFromAnEmptyElement()
{
    // Reads into a freshly constructed T from an element that has neither attributes nor children,
    // then asks the class description for each property's text by name. The result is therefore
    // what the constructor and the reader leave behind together when a key is absent.
    const RTTIClass& record = *T::GetStaticRTTIClass();
    T object;
    TiXmlElement element("Object");
    record.XMLDeserializeProperties(RTTIObjectAddress(&object), element, 0);
    std::vector<std::string> values;
    for (const RTTIProperty* property : record.GetProperties())
    {
        const char* text = record.GetPropertyValueAsString(RTTIObjectAddress(&object), property->GetName());
        // A std::string must not be built from a null pointer, so a property without a text form
        // becomes "?". That shows up as a failed comparison with the expected default instead of a
        // crash.
        values.push_back(std::string(property->GetName()) + "=" + (text != nullptr ? text : "?"));
    }
    return values;
}

// Takes the class description from T, so a row needs the type only here and in the read beside it.
// Both must name the same T, or the row compares one record with the defaults of another.
template <class T>
RecordCase Case(const char* name, u32 version, std::vector<std::string> keys, std::vector<std::string> defaults)
{
    return RecordCase{name, T::GetStaticRTTIClass(), version, std::move(keys), std::move(defaults)};
}

TEST(ItemParameterModifierRecords, KeysFlagsVersionsAndDefaultsAreTheStoredOnes)
{
    // First the expected record, second the texts actually read. The reads run before the loop, so
    // a failure inside them is not labelled with a case name.
    const std::vector<std::pair<RecordCase, std::vector<std::string>>> cases = {
        {Case<DravonEquipmentPassiveMultiplierEntry>("PassiveMultiplier", 0, {"ParameterName", "MultiplierValue"},
                                                     {"ParameterName=", "MultiplierValue=1.000000"}),
         ReadFromAnEmptyElement<DravonEquipmentPassiveMultiplierEntry>()},
        {Case<DravonEquipmentPassiveAddModifierEntry>("PassiveAddModifier", 0, {"ParameterName", "ModifierValue"},
                                                      {"ParameterName=", "ModifierValue=0.000000"}),
         ReadFromAnEmptyElement<DravonEquipmentPassiveAddModifierEntry>()},
        {Case<DravonItemElementConfigParameterInfluence>(
             "Influence", 0,
             {"Name", "Value", "Delay Time (Days)", "Delayed State Note", "Full Influence (Times)", "Stop Ticks",
              "Level Change Behaviour#80", "RangeMinEnabled", "ActiveRangeMin", "RangeMaxEnabled",
              "ActiveRangeMax", "TextOnOutOfRange", "TextOnOutOfRangeMax"},
             {"Name=", "Value=0.000000", "Delay Time (Days)=0", "Delayed State Note=", "Full Influence (Times)=1",
              "Stop Ticks=0", "Level Change Behaviour=None", "RangeMinEnabled=0", "ActiveRangeMin=-1.000000",
              "RangeMaxEnabled=0", "ActiveRangeMax=-1.000000", "TextOnOutOfRange=", "TextOnOutOfRangeMax="}),
         ReadFromAnEmptyElement<DravonItemElementConfigParameterInfluence>()},
        {Case<DravonShelterItemParameterModifier>(
             "ShelterItemModifier", 2,
             {"ParameterName", "ParameterType#80", "Value", "TimeInterval", "ModifierRangeMinEnabled",
              "ModifierActiveRangeMin", "ModifierRangeMaxEnabled", "ModifierActiveRangeMax", "ResignSpeech",
              "InterruptSpeech", "MaxRecoveryHours", "RecoveryString", "RecoveryStringParameter@2"},
             {"ParameterName=", "ParameterType=Constant", "Value=0.000000", "TimeInterval=5.000000",
              "ModifierRangeMinEnabled=0", "ModifierActiveRangeMin=-1.000000", "ModifierRangeMaxEnabled=0",
              "ModifierActiveRangeMax=-1.000000", "ResignSpeech=", "InterruptSpeech=", "MaxRecoveryHours=8",
              "RecoveryString=", "RecoveryStringParameter="}),
         ReadFromAnEmptyElement<DravonShelterItemParameterModifier>()},
    };
    for (const auto& [testCase, readDefaults] : cases)
    {
        SCOPED_TRACE(testCase.name);
        recordforms::ExpectKeys({testCase.name, testCase.record, testCase.version, testCase.keys});
        // Compares whole texts, so the number format counts too: a float default of 1 has to read
        // "1.000000", while an integer such as MaxRecoveryHours reads "8".
        EXPECT_EQ(readDefaults, testCase.defaults);
        EXPECT_EQ(testCase.record->GetBaseClass(), nullptr) << "plain records of one level";
    }
}
} // namespace itemparametermodifierrecordstest
