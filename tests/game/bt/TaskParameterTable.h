#pragma once
#include "ai/nodes/BehaviourNode.h"
#include "game/bt/DravonTaskRegistration.h"
#include "reflection/ClassFactory.h"
#include "reflection/RTTIClass.h"
#include "reflection/RTTIProperty.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// One registered parameter of a task class as tree data names it: its
// display name, its flags and the text of its default value (null for a
// list, whose text form is not compared).
struct ExpectedTaskParameter
{
    const char* name;
    u32 flags;
    const char* defaultText;
};

// The class registered under `className` is catalogued with a help text,
// made by name, and has exactly `expected` as its parameters, in order,
// each with a help text.
inline void ExpectTaskParameters(const char* className, const std::vector<ExpectedTaskParameter>& expected)
{
    SCOPED_TRACE(className);
    const RTTIClass* record = RTTIClassRegistry::GetInstance().FindClass(className);
    ASSERT_NE(record, nullptr);
    ASSERT_NE(FindDravonTaskClass(className), nullptr);
    EXPECT_NE(FindDravonTaskClass(className)->helpText, nullptr);
    const Dynarray<RTTIProperty*>& properties = record->GetProperties();
    ASSERT_EQ(properties.Size(), static_cast<i32>(expected.size()));
    std::unique_ptr<RTTIPolyBaseClass> made(ClassFactory::Create(className));
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(static_cast<BehaviourNode*>(made.get())->GetClassName(), className);
    for (size_t i = 0; i < expected.size(); ++i)
    {
        SCOPED_TRACE(expected[i].name);
        const RTTIProperty* property = properties[static_cast<i32>(i)];
        EXPECT_STREQ(property->GetName(), expected[i].name);
        EXPECT_EQ(property->GetFlags(), expected[i].flags);
        EXPECT_NE(property->GetHelpText(), nullptr);
        if (expected[i].defaultText != nullptr)
            EXPECT_STREQ(made->GetPropertyValueAsString(expected[i].name), expected[i].defaultText);
    }
}
