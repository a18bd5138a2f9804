/*
 * Checks the reflection record of LightmapMapping: its registration and property order, then
 * setting values from text and comparing whole objects through it.
 */
#include "reflection/records/LightmapMapping.h"
#include "reflection/RTTIProperty.h"
#include "reflection/SerializationMode.h"

#include <gtest/gtest.h>

namespace
{
TEST(LightmapMappingRecord, DeclaresItsTwoPropertiesInOrderOnARootRecord)
{
    const RTTIClass* record = LightmapMapping::GetStaticRTTIClass();
    ASSERT_NE(record, nullptr);
    EXPECT_STREQ(record->GetClassName(), "LightmapMapping");
    // The registry must hand back the same record object, not an equal one.
    EXPECT_EQ(RTTIClassRegistry::GetInstance().FindClass("LightmapMapping"), record);
    const auto& properties = record->GetProperties();
    // Asserted because the lines below index both elements.
    ASSERT_EQ(properties.Size(), 2);
    EXPECT_STREQ(properties[0]->GetName(), "UVMulAdd");
    EXPECT_EQ(properties[0]->GetTypeCode(), u32(kTypeVector));
    EXPECT_STREQ(properties[1]->GetName(), "LightmapID");
    EXPECT_EQ(properties[1]->GetTypeCode(), u32(kTypeUnsignedInt));
}

TEST(LightmapMappingRecord, ValuesGoThroughTheRecordsTextForm)
{
    const RTTIClass* record = LightmapMapping::GetStaticRTTIClass();
    LightmapMapping mapping;
    // The four numbers fill the vector in the order they are written.
    ASSERT_TRUE(record->SetPropertyFromString(&mapping, "UVMulAdd", "0.5 0.25 0.125 0.75"));
    ASSERT_TRUE(record->SetPropertyFromString(&mapping, "LightmapID", "7"));
    EXPECT_EQ(mapping.m_uvMulAdd, Vector(0.5f, 0.25f, 0.125f, 0.75f));
    EXPECT_EQ(mapping.m_lightmapId, 7u);

    LightmapMapping copy;
    // The filled object must differ from a default one first; otherwise the equality after the
    // assignment would prove nothing.
    EXPECT_FALSE(record->PropertiesEqual(&mapping, &copy));
    copy = mapping;
    EXPECT_TRUE(record->PropertiesEqual(&mapping, &copy));
}
} // namespace
