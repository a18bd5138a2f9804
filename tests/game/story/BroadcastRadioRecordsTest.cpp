// The broadcast radio's records as files and saved games read them: each
// key in its order, the run-time marks and log fields carrying the editor
// hint 2, and the defaults a record without the key takes.
#include "game/story/DravonBroadcastRadioConfig.h"
#include "reflection/RTTIClass.h"
#include "reflection/RTTIProperty.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
// What one record class must look like. With empty defaults no object is created, so destroy may
// stay null; a case that lists defaults must name it too.
struct BroadcastRadioRecordCase
{
    const char* className;
    // A vector, not a map, because the order of the keys is part of what is checked.
    std::vector<std::pair<std::string, u32>> keysAndFlags;
    // Values as the reflection prints them: a false flag is "0", a true one "1".
    std::vector<std::pair<std::string, std::string>> defaults;
    void (*destroy)(void* object) = nullptr;
};

// The create function hands back a void pointer, and deleting through that type is undefined, so
// the cast restores the real type first. T must be the class named in the same case.
template <class T> void DestroyBroadcastRadioRecord(void* object)
{
    delete static_cast<T*>(object);
}
} // namespace

TEST(BroadcastRadioRecords, EachRecordHasItsKeysInOrderWithTheRunTimeHintAndItsDefaults)
{
    // The day limits and counts default to -1. Among the marks, IsNew alone starts as "1", so a
    // record without that key counts as new.
    const BroadcastRadioRecordCase cases[] = {
        {"DravonBroadcastRadioConfig", {{"Timelines", 0}}, {}},
        {"DravonBroadcastRadioTimeline", {{"Timeline", 0}, {"Announcements", 0}, {"Feedback", 0}}, {}},
        {"DravoBroadcastRadioEntry",
         {{"Name", 0},
          {"IsStoryEntry", 0},
          {"Title", 0},
          {"Text", 0},
          {"DurationInDays", 0},
          {"ReqDay", 0},
          {"EndDay", 0},
          {"ReqEventGroupName", 0},
          {"ReqEventName", 0},
          {"DefaultEventGroupName", 0},
          {"DefaultEventName", 0},
          {"Active", 2},
          {"IsPassed", 2},
          {"Day", 2},
          {"IsFeedbackEntry", 2},
          {"IsNew", 2}},
         {{"DurationInDays", "-1"},
          {"ReqDay", "-1"},
          {"EndDay", "-1"},
          {"Day", "-1"},
          {"IsStoryEntry", "0"},
          {"Active", "0"},
          {"IsPassed", "0"},
          {"IsFeedbackEntry", "0"},
          {"IsNew", "1"}},
         &DestroyBroadcastRadioRecord<DravoBroadcastRadioEntry>},
        {"DravoFeedbackRadioEntry",
         {{"Name", 0},
          {"Title", 0},
          {"Text", 0},
          {"ReqDay", 0},
          {"EndDay", 0},
          {"ReqEventGroupName", 0},
          {"ReqEventName", 0},
          {"ReqDaysFromEvent", 0},
          {"EventGroupName", 0},
          {"EventName", 0},
          {"Active", 2},
          {"Day", 2}},
         {{"ReqDay", "-1"}, {"EndDay", "-1"}, {"ReqDaysFromEvent", "-1"}, {"Day", "-1"}, {"Active", "0"}},
         &DestroyBroadcastRadioRecord<DravoFeedbackRadioEntry>},
    };
    for (const BroadcastRadioRecordCase& c : cases)
    {
        // Names the record in each failure, as all cases share the same checks.
        SCOPED_TRACE(c.className);
        const RTTIClass* record = RTTIClassRegistry::GetInstance().FindClass(c.className);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->GetBaseClass(), nullptr) << "a root record (\"RTTIPropertiesBase\")";
        std::vector<std::pair<std::string, u32>> keysAndFlags;
        for (const RTTIProperty* property : record->GetProperties())
            keysAndFlags.emplace_back(property->GetName(), property->GetFlags());
        // Comparing whole vectors makes a missing, added, renamed or reordered key fail, and
        // likewise a changed flag.
        EXPECT_EQ(keysAndFlags, c.keysAndFlags);
        if (c.defaults.empty())
            continue;
        ASSERT_NE(record->GetCreateFunction(), nullptr);
        void* object = record->GetCreateFunction()(nullptr);
        ASSERT_NE(object, nullptr);
        // The object is fresh from the create function with nothing loaded into it, so these are
        // the values a record keeps when its key is absent.
        for (const auto& [key, text] : c.defaults)
        {
            const char* value = record->GetPropertyValueAsString(object, key.c_str());
            ASSERT_NE(value, nullptr) << key;
            // Wrapped in a string so that the characters are compared, not the pointers.
            EXPECT_EQ(std::string(value), text) << key;
        }
        c.destroy(object);
    }
    EXPECT_STREQ(GetDravonBroadcastRadioConfig().GetFileName(), "BroadcastRadioConfig");
    EXPECT_STREQ(GetDravonBroadcastRadioConfig().GetDisplayName(), "BroadcastRadio Config");
}
