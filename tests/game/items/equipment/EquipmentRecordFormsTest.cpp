#include "EquipmentRecordFills.h"
#include "game/config/GameplayRecordForms.h"
#include "reflection/RTTIClass.h"
#include "reflection/SolidStream.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// Every equipment record survives both stored forms: an object filled away
// from its defaults, written and read into a fresh object, equals the
// original, and the XML copy writes the same solid bytes.
namespace
{
using namespace equipmenttest;

struct FormCase
{
    std::string name;
    const RTTIClass* record;
    // A fresh object at its defaults, as its reflected address.
    std::function<void*()> make;
    std::function<void(void*)> fill;
    std::function<void(void*)> destroy;
};

// Records made by their class records' create function (configurations and
// embedded records).
template <class T> FormCase Creatable(const char* name, void (*fill)(T&))
{
    const RTTIClass* record = T::GetStaticRTTIClass();
    return FormCase{name, record, [record] { return record->GetCreateFunction()(nullptr); },
                    [fill](void* object) { fill(*RTTIObjectFromAddress<T>(object)); },
                    [](void* object) { delete RTTIObjectFromAddress<T>(object); }};
}

// Component records, which only their configurations make.
template <class T> FormCase Component(const char* name, void (*fill)(T&))
{
    return FormCase{name, T::GetStaticRTTIClass(), [] { return RTTIObjectAddress(new T(nullptr)); },
                    [fill](void* object) { fill(*RTTIObjectFromAddress<T>(object)); },
                    [](void* object) { delete RTTIObjectFromAddress<T>(object); }};
}

std::vector<FormCase> FormCases()
{
    return {Creatable("BuildstationConfig", &FillBuildstationConfig),
            Creatable("ChildConfig", &FillChildConfig),
            Creatable("ChildPlayConfig", &FillChildPlayConfig),
            Creatable("ChildProtectorConfig", &FillChildProtectorConfig),
            Creatable("GuitarPlayerConfig", &FillGuitarPlayerConfig),
            Creatable("MoraleBoostConfig", &FillMoraleBoostConfig),
            Creatable("NPCSpeechConfig", &FillNPCSpeechConfig),
            Creatable("NonAttackableConfig", &FillNonAttackableConfig),
            Creatable("ShelterDefenceConfig", &FillShelterDefenceConfig),
            Creatable("LootGeneratorConfig", &FillLootGeneratorConfig),
            Creatable("SpeechDataEntry", &FillSpeechDataEntry),
            Creatable("ItemEntityEquipmentEntry", &FillItemEntityEquipmentEntry),
            Creatable("NonAttackableEvents", &FillNonAttackableEvents),
            Creatable("ChildProtectorCandidate", &FillCandidate),
            Component("Buildstation", &FillBuildstation),
            Component("Child", &FillChild),
            Component("ChildProtector", &FillChildProtector),
            Component("NonAttackable", &FillNonAttackable),
            Component("RemoveAfterUse", &FillRemoveAfterUse)};
}

class EquipmentRecordForms : public ::testing::TestWithParam<FormCase>
{
protected:
    void* Fresh()
    {
        void* object = GetParam().make();
        m_objects.push_back(object);
        return object;
    }
    void TearDown() override
    {
        for (void* object : m_objects)
            GetParam().destroy(object);
    }

    std::vector<void*> m_objects;
};

TEST_P(EquipmentRecordForms, AFilledObjectReadsBackEqualFromTheSolidAndTheXMLForm)
{
    const RTTIClass& record = *GetParam().record;
    void* filled = Fresh();
    ASSERT_NE(filled, nullptr);
    GetParam().fill(filled);
    ASSERT_FALSE(record.PropertiesEqual(filled, Fresh())) << "the fill leaves the defaults";

    const std::vector<u8> bytes = configtest::SolidBytes(record, filled);
    ASSERT_FALSE(bytes.empty());
    void* fromSolid = Fresh();
    ASSERT_TRUE(configtest::ReadSolidBytes(record, bytes, fromSolid));
    EXPECT_TRUE(record.PropertiesEqual(filled, fromSolid));

    void* fromXML = Fresh();
    configtest::XMLCopy(record, filled, fromXML);
    EXPECT_TRUE(record.PropertiesEqual(filled, fromXML));
    EXPECT_EQ(configtest::SolidBytes(record, fromXML), bytes);
}

INSTANTIATE_TEST_SUITE_P(EquipmentRecords, EquipmentRecordForms, ::testing::ValuesIn(FormCases()),
                         [](const ::testing::TestParamInfo<FormCase>& caseInfo)
                         { return caseInfo.param.name; });

// The record of a class as a writer of an older class version had it: the
// same members, the keys of that version only, on the same base. Entered in
// the class registry under a name of its own while it lives.
template <class T> struct WrittenAt
{
    WrittenAt(u32 version, const char* baseName)
        : m_name(std::string(T::kRTTIClassName) + "WrittenAtVersion" + std::to_string(version))
    {
        m_record.Register(m_name.c_str(), baseName);
        RTTIClassBuilder<T> builder(&m_record);
        builder.SetVersion(version);
        T::RegisterKeys(builder, version);
    }
    ~WrittenAt() { RTTIClassRegistry::GetInstance().RemoveClass(&m_record); }
    WrittenAt(const WrittenAt&) = delete;
    WrittenAt& operator=(const WrittenAt&) = delete;

    std::string m_name;
    RTTIClass m_record;
};

// A conversation stored at class version 1 lacks the seven later keys and at
// version 2 the three of version 3: those read as their defaults, every
// older key as written. The dialogue lines inside are of the current line
// version either way.
TEST(EquipmentRecordVersions, AConversationOfAnOlderClassVersionKeepsTheLaterPropertiesDefaults)
{
    DravonNPCSpeechComponentConfig written;
    FillNPCSpeechConfig(written);
    for (const u32 version : {1u, 2u})
    {
        SCOPED_TRACE("version " + std::to_string(version));
        const WrittenAt<DravonNPCSpeechComponentConfig> old(version, DravonComponentConfig::kRTTIClassName);
        const std::vector<u8> bytes = configtest::SolidBytes(old.m_record, RTTIObjectAddress(&written));
        ASSERT_FALSE(bytes.empty());

        DravonNPCSpeechComponentConfig read;
        ASSERT_TRUE(configtest::ReadSolidBytes(*DravonNPCSpeechComponentConfig::GetStaticRTTIClass(), bytes,
                                               RTTIObjectAddress(&read)));
        // Version 3's keys.
        EXPECT_TRUE(read.m_name.IsEmpty());
        EXPECT_FALSE(read.m_handsAwayFromCamera);
        EXPECT_TRUE(read.m_actionTags.IsEmpty());
        // Version 2's keys.
        EXPECT_EQ(read.m_requiredEventDaysFromReqEvent, version >= 2 ? 2 : 0);
        EXPECT_STREQ(read.m_disabledByEventGroupName.c_str(), version >= 2 ? "Story" : "");
        EXPECT_STREQ(read.m_disabledByEventName.c_str(), version >= 2 ? "Left" : "");
        EXPECT_EQ(read.m_componentId, version >= 2 ? 17 : -1);
        // Keys of every version, around and after the missing ones.
        EXPECT_STREQ(read.GetLuaClassName().c_str(), "PeddlerTalk");
        EXPECT_STREQ(read.m_eventAfterDialogue.c_str(), "Greeted");
        EXPECT_STREQ(read.m_requiredEventName.c_str(), "Arrived");
        EXPECT_EQ(read.m_validFromDay, 3);
        EXPECT_EQ(read.m_validToDay, 9);
        EXPECT_TRUE(read.m_ownerDoNotOverrideAnims);
        ASSERT_EQ(read.m_dialogue.Size(), 2);
        EXPECT_TRUE(read.m_dialogue[1].m_isLocalized);
        ASSERT_EQ(read.m_userAddItemsAfterDialogue.Size(), 2);
        EXPECT_EQ(read.m_userAddItemsAfterDialogue[1].m_count, 4);
    }
}

// A line stored before IsLocalized existed keeps the default: its text is a
// string key.
TEST(EquipmentRecordVersions, ALineOfClassVersionOneKeepsTheLocalisedDefault)
{
    DravonSpeechDataEntry written;
    FillSpeechDataEntry(written);
    written.m_isLocalized = false;
    const WrittenAt<DravonSpeechDataEntry> old(1, kRootBaseClassName);
    const std::vector<u8> bytes = configtest::SolidBytes(old.m_record, RTTIObjectAddress(&written));

    DravonSpeechDataEntry read;
    ASSERT_TRUE(configtest::ReadSolidBytes(*DravonSpeechDataEntry::GetStaticRTTIClass(), bytes,
                                           RTTIObjectAddress(&read)));
    EXPECT_TRUE(read.m_isLocalized);
    EXPECT_STREQ(read.m_speechText.c_str(), "Talks/Peddler/Hello");
    EXPECT_EQ(read.m_speakerPivotDriveDir, DravonSpeechDataEntry::kPivotDriveReverseSightDir);
    EXPECT_EQ(read.m_timeToExecute, 41.0f);
}
} // namespace
