#include "GameplayConfigFills.h"
#include "GameplayRecordForms.h"
#include "game/characters/DravonTraumaSystem.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// Every key of the gameplay configurations and their records survives both
// stored forms: an object filled away from its defaults, written and read
// into a fresh object, equals the original. The fills reach every list and
// every kind of element, so a key registered on the wrong member, with the
// wrong type or not at all shows here.
namespace
{
using namespace configtest;

struct FormCase
{
    std::string name;
    const RTTIClass* record;
    std::function<void(void*)> fill;
    std::function<void(void*)> destroy;
};

template <class T> FormCase MakeCase(const char* name, void (*fill)(T&))
{
    return FormCase{name, T::GetStaticRTTIClass(),
                    [fill](void* object) { fill(*RTTIObjectFromAddress<T>(object)); },
                    [](void* object) { delete RTTIObjectFromAddress<T>(object); }};
}

std::vector<FormCase> FormCases()
{
    return {MakeCase("ScavengeReturn", &FillScavengeReturn),
            MakeCase("Winter", &FillWinter),
            MakeCase("Trading", &FillTrading),
            MakeCase("LootGenerators", &FillLoot),
            MakeCase("Stimulants", &FillStimulants),
            MakeCase("Archetypes", &FillArchetypes),
            MakeCase("ItemInfluence", &FillInfluence),
            MakeCase("ParameterModifier", &FillModifier),
            MakeCase("CraftingRecipe", &FillRecipe),
            MakeCase("StealTable", &FillStealTable),
            MakeCase("DwellerSet", &FillDwellerSet),
            MakeCase("InitialParameter", &FillParameterEntry)};
}

class GameplayRecordForms : public ::testing::TestWithParam<FormCase>
{
protected:
    // A fresh object with the class factory's defaults, deleted after the
    // test.
    void* Fresh()
    {
        void* object = GetParam().record->GetCreateFunction()(nullptr);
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

TEST_P(GameplayRecordForms, AFilledObjectReadsBackEqualFromTheSolidAndTheXMLForm)
{
    const RTTIClass& record = *GetParam().record;
    void* filled = Fresh();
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

INSTANTIATE_TEST_SUITE_P(GameplayConfigurations, GameplayRecordForms, ::testing::ValuesIn(FormCases()),
                         [](const ::testing::TestParamInfo<FormCase>& caseInfo)
                         { return caseInfo.param.name; });

// The trauma record has no keys: both forms are empty and read back.
TEST(GameplayRecordForms, TheTraumaRecordIsMadeByItsClassAndHasNoKeys)
{
    const RTTIClass& record = *DravonTraumaSystem::GetStaticRTTIClass();
    EXPECT_EQ(record.GetProperties().Size(), 0);
    void* object = record.GetCreateFunction()(nullptr);
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(configtest::SolidBytes(record, object).empty());
    delete RTTIObjectFromAddress<DravonTraumaSystem>(object);
}
} // namespace
