#pragma once
#include "core/containers/Dynarray.h"
#include "reflection/RTTIClass.h"
#include "reflection/RTTIProperty.h"

#include <string>
#include <vector>

// One row of a table of game record types: the record's class name, its
// registered keys in registration order, and the defaults of a new element
// where they differ from zero, false or empty, written as the class record
// reads them as text. `check` runs the typed part (CheckRecordType<T>).
struct RecordDefault
{
    const char* key;
    const char* text;
};

struct RecordRow
{
    const char* className;
    std::vector<const char*> keys;
    std::vector<RecordDefault> defaults;
    std::string (*check)(const RecordRow& row);
};

namespace RecordTableCheck
{
inline std::string Describe(const RecordRow& row, const std::string& what)
{
    return std::string(row.className) + ": " + what + "\n";
}

// The keys the class record registers at its own level, in order.
inline std::string CheckKeys(const RecordRow& row, const RTTIClass& record)
{
    std::vector<std::string> found;
    for (const RTTIProperty* property : record.GetProperties())
        found.emplace_back(property->GetName());
    std::vector<std::string> expected(row.keys.begin(), row.keys.end());
    if (found == expected)
        return "";
    std::string text = "keys are";
    for (const std::string& key : found)
        text += " '" + key + "'";
    return Describe(row, text);
}

template <typename T>
std::string CheckDefaults(const RecordRow& row, const RTTIClass& record, const T& element, const char* where)
{
    std::string failures;
    for (const RecordDefault& value : row.defaults)
    {
        const char* text = record.GetPropertyValueAsString(&element, value.key);
        if (text == nullptr || std::string(text) != value.text)
            failures += Describe(row, std::string(where) + " '" + value.key + "' reads '" +
                                          (text != nullptr ? text : "<no such property>") + "', not '" +
                                          value.text + "'");
    }
    return failures;
}
} // namespace RecordTableCheck

// The row's record type T: its keys; the defaults of two elements a Grow
// gives an empty list; a slot used, emptied and grown again with reset gets
// its defaults back; a copy (assignment) of a changed element equals it
// property by property. Answers the failures, one line each ("" when none).
template <typename T> std::string CheckRecordType(const RecordRow& row)
{
    const RTTIClass* record = RTTIClassRegistry::GetInstance().FindClass(row.className);
    if (record == nullptr)
        return RecordTableCheck::Describe(row, "no class record");
    std::string failures = RecordTableCheck::CheckKeys(row, *record);

    DynarraySafe<T> list;
    list.Grow(2, false);
    failures += RecordTableCheck::CheckDefaults(row, *record, list[0], "a grown element's");
    failures += RecordTableCheck::CheckDefaults(row, *record, list[1], "a grown element's");

    // Every defaulted simple value changed, then the slot emptied and grown
    // again with reset.
    for (const RecordDefault& value : row.defaults)
        record->SetPropertyFromString(&list[0], value.key, "7");
    T changed = list[0];
    list.SetSize(0);
    list.Grow(1, true);
    failures += RecordTableCheck::CheckDefaults(row, *record, list[0], "a reset element's");

    T copy;
    copy = changed;
    if (!record->PropertiesEqual(&copy, &changed))
        failures += RecordTableCheck::Describe(row, "a copy differs from its source");
    return failures;
}

// The table, by family (one file each, RecordRows<Family>.cpp); the table
// test runs every row of every family.
const std::vector<RecordRow>& ScenarioRecordRows();
const std::vector<RecordRow>& StoryRecordRows();
const std::vector<RecordRow>& CampaignRecordRows();
const std::vector<RecordRow>& HeritageRecordRows();
const std::vector<RecordRow>& DiaryRecordRows();
