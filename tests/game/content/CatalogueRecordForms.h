#pragma once
#include "game/config/GameplayRecordForms.h"
#include "reflection/RTTIAddress.h"
#include "reflection/RTTIClass.h"
#include "reflection/RTTIProperty.h"
#include "reflection/RTTIRegistration.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

// Checks shared by the tests of the scenario catalogue's and the shelter's
// records: both stored forms of a filled record, and the keys a class
// record holds.
namespace recordforms
{
// A filled T (away from its defaults) read back through the solid and the
// XML form into fresh objects equals the original.
template <class T> void ExpectBothFormsKeepEveryKey(const std::function<void(T&)>& fill)
{
    const RTTIClass& record = *T::GetStaticRTTIClass();
    T filled;
    fill(filled);
    const T fresh;
    ASSERT_FALSE(record.PropertiesEqual(RTTIObjectAddress(&filled), RTTIObjectAddress(&fresh)))
        << "the fill leaves the defaults";

    const std::vector<u8> bytes = configtest::SolidBytes(record, RTTIObjectAddress(&filled));
    ASSERT_FALSE(bytes.empty());
    T fromSolid;
    ASSERT_TRUE(configtest::ReadSolidBytes(record, bytes, RTTIObjectAddress(&fromSolid)));
    EXPECT_TRUE(record.PropertiesEqual(RTTIObjectAddress(&filled), RTTIObjectAddress(&fromSolid)))
        << "solid form";

    T fromXML;
    configtest::XMLCopy(record, RTTIObjectAddress(&filled), RTTIObjectAddress(&fromXML));
    EXPECT_TRUE(record.PropertiesEqual(RTTIObjectAddress(&filled), RTTIObjectAddress(&fromXML))) << "XML form";
}

struct FormCase
{
    std::string name;
    std::function<void()> check;
};

template <class T> FormCase MakeFormCase(const char* name, std::function<void(T&)> fill)
{
    return FormCase{name, [fill] { ExpectBothFormsKeepEveryKey<T>(fill); }};
}

// "key@since#flags" for every property of the record (editor groups
// included), in registration order.
inline std::vector<std::string> KeySpecsOf(const RTTIClass& record)
{
    std::vector<std::string> specs;
    for (const RTTIProperty* property : record.GetProperties())
    {
        std::string spec = property->GetName();
        if (property->GetSinceVersion() != 0)
            spec += "@" + std::to_string(property->GetSinceVersion());
        if (property->GetFlags() != 0)
        {
            char flags[16];
            std::snprintf(flags, sizeof(flags), "#%x", property->GetFlags());
            spec += flags;
        }
        specs.push_back(spec);
    }
    return specs;
}

struct KeyCase
{
    const char* name;
    const RTTIClass* record;
    u32 version;
    std::vector<std::string> keys;
};

inline void ExpectKeys(const KeyCase& testCase)
{
    SCOPED_TRACE(testCase.name);
    EXPECT_EQ(KeySpecsOf(*testCase.record), testCase.keys);
    EXPECT_EQ(testCase.record->GetVersion(), testCase.version);
}

// The record of class T as a writer of `version` had it: the same member
// offsets, the keys added later left out. Entered in the class registry
// under a name of its own while it lives.
template <class T> struct OlderRecord
{
    OlderRecord(const char* name, u32 version)
    {
        m_record.Register(name, kRootBaseClassName);
        RTTIClassBuilder<T> builder(&m_record);
        builder.SetVersion(version);
        T::RegisterKeys(builder, version);
    }
    ~OlderRecord() { RTTIClassRegistry::GetInstance().RemoveClass(&m_record); }
    OlderRecord(const OlderRecord&) = delete;
    OlderRecord& operator=(const OlderRecord&) = delete;

    RTTIClass m_record;
};

// Writes `written` as class version `version` had it and reads the bytes
// with the class's own record into `read`.
template <class T> void ReadAsWrittenAtVersion(const T& written, u32 version, T& read)
{
    OlderRecord<T> old("RecordWrittenAtAnOlderVersion", version);
    const std::vector<u8> bytes = configtest::SolidBytes(old.m_record, RTTIObjectAddress(&written));
    ASSERT_FALSE(bytes.empty());
    ASSERT_TRUE(configtest::ReadSolidBytes(*T::GetStaticRTTIClass(), bytes, RTTIObjectAddress(&read)));
}
} // namespace recordforms
