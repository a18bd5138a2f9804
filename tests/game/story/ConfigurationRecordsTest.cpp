/*
 * Walks a table of expected reflection data and compares each row with the global class registry:
 * the class's registration, base, version, property names and flags. It then makes an object
 * through the record's own create function and reads its defaults back as text. That function
 * returns an untyped pointer, so a row also carries a destroy function that knows the concrete
 * type. List members have no default text in the table; they are checked at the end on directly
 * constructed objects.
 */
#include "game/characters/DravonBioLogRecords.h"
#include "game/config/DravonTradingItemWinterEntry.h"
#include "game/items/DravonInventoryClassConfig.h"
#include "game/shelter/DravonComfortClassEntry.h"
#include "reflection/RTTIClass.h"
#include "reflection/RTTIProperty.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

// The plain records that other subsystems' configurations hold: each
// registered once under its own name as a root record, with its keys in
// order, and built by its record's factory with its defaults.
namespace
{
struct ConfigurationRecordCase
{
    const char* className;
    // Compared as a whole vector, so a key registered in another order fails just as a missing one
    // does.
    std::vector<std::string> keys;
    // Key and text of each default that is not an empty name or list.
    std::vector<std::pair<std::string, std::string>> defaults;
    // One value for each entry of `keys`, at the same index: in the last row 0x100000 belongs to
    // "RequiredEvents", not "Text".
    std::vector<u32> flags;
    void (*destroy)(void* object);
};

// Deleting through a `void*` is undefined and would run no destructor, so each row instantiates
// this with the class its name stands for.
template <class T> void DestroyConfigurationRecord(void* object)
{
    delete static_cast<T*>(object);
}
} // namespace

TEST(ConfigurationRecords, EachIsRegisteredOnceWithItsKeysAndBuiltWithItsDefaults)
{
    const ConfigurationRecordCase cases[] = {
        {"DravonComfortClassEntry",
         {"ClassName", "MaxComfort"},
         {{"ClassName", ""}, {"MaxComfort", "10"}},
         {0, 0},
         &DestroyConfigurationRecord<DravonComfortClassEntry>},
        {"DravonInventoryClassConfig",
         {"Name", "MultipleUseSameDay"},
         {{"Name", ""}, {"MultipleUseSameDay", "0"}},
         {0, 0},
         &DestroyConfigurationRecord<DravonInventoryClassConfig>},
        {"DravonTradingItemWinterEntry",
         {"Name"},
         {{"Name", ""}},
         {0},
         &DestroyConfigurationRecord<DravonTradingItemWinterEntry>},
        {"DravonBioLogDwellerHistory",
         {"DwellerHistoryEntries"},
         {},
         {0x100000},
         &DestroyConfigurationRecord<DravonBioLogDwellerHistory>},
        {"DravonBioLogDwellerHistoryEntry",
         {"Text", "RequiredEvents"},
         {{"Text", ""}},
         {0, 0x100000},
         &DestroyConfigurationRecord<DravonBioLogDwellerHistoryEntry>},
    };
    const Dynarray<RTTIClass*>& classes = RTTIClassRegistry::GetInstance().GetClasses();
    for (const ConfigurationRecordCase& c : cases)
    {
        SCOPED_TRACE(c.className);
        int registered = 0;
        // Counted over the whole list, because the lookup by name below returns one record and
        // would not show a second registration.
        for (const RTTIClass* record : classes)
            registered += std::strcmp(record->GetClassName(), c.className) == 0 ? 1 : 0;
        EXPECT_EQ(registered, 1);
        const RTTIClass* record = RTTIClassRegistry::GetInstance().FindClass(c.className);
        // Fatal, since every later check of the row dereferences the record; it ends the whole
        // test, so the remaining rows are not run.
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->GetBaseClass(), nullptr) << "a root record (\"RTTIPropertiesBase\")";
        EXPECT_EQ(record->GetVersion(), 0u);
        std::vector<std::string> keys;
        std::vector<u32> flags;
        for (const RTTIProperty* property : record->GetProperties())
        {
            keys.emplace_back(property->GetName());
            flags.push_back(property->GetFlags());
        }
        EXPECT_EQ(keys, c.keys);
        EXPECT_EQ(flags, c.flags);

        ASSERT_NE(record->GetCreateFunction(), nullptr);
        void* object = record->GetCreateFunction()(nullptr);
        ASSERT_NE(object, nullptr);
        for (const auto& [key, text] : c.defaults)
        {
            const char* value = record->GetPropertyValueAsString(object, key.c_str());
            // Must come before the comparison: building a `std::string` from a null pointer is
            // undefined.
            ASSERT_NE(value, nullptr) << key;
            EXPECT_EQ(std::string(value), text) << key;
        }
        c.destroy(object);
    }
    // The lists start empty.
    EXPECT_TRUE(DravonBioLogDwellerHistory().m_dwellerHistoryEntries.IsEmpty());
    EXPECT_TRUE(DravonBioLogDwellerHistoryEntry().m_requiredEvents.IsEmpty());
}
