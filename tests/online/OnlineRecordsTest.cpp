/*
 * Checks the reflected description of the online records and that it is enough to store them. The
 * first test compares property names, in order, and default values; the second writes an
 * achievement list through its RTTIClass into memory and reads it into a fresh object, so the
 * writer and the reader have to agree on the layout.
 */
#include "online/OnlineRecords.h"
#include "reflection/RTTIClass.h"
#include "reflection/SolidStream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Keeps the declaration order, so the comparisons fail on a reordered property as well as on a
// missing or renamed one.
std::vector<std::string> PropertyNames(const RTTIClass* record)
{
    std::vector<std::string> names;
    for (const RTTIProperty* property : record->GetProperties())
    {
        names.push_back(property->GetName());
    }
    return names;
}

TEST(OnlineRecordsTest, AchievementRecordsDeclareTheirPropertiesInOrderWithDefaults)
{
    EXPECT_EQ(PropertyNames(GetRTTIClassOf<AchievementsData>()),
              (std::vector<std::string>{"AchievementId", "Title", "Description", "Image", "GrayImage",
                                        "TargetCount", "TargetScene", "IsInvisible"}));
    EXPECT_EQ(PropertyNames(GetRTTIClassOf<ScoreloopConfig>()),
              (std::vector<std::string>{"GameID", "GameSecret", "Currency", "GameVersion", "LangCode",
                                        "AchievementPrefix"}));
    EXPECT_EQ(GetRTTIClassOf<AchievementsImage>()->GetRecordFlags() & RTTIClass::kFlagAttributeForm,
              RTTIClass::kFlagAttributeForm);
    const AchievementsData data;
    EXPECT_EQ(data.m_targetCount, 1);
    const ScoreloopConfig config;
    EXPECT_TRUE(config.m_gameSecret.IsEmpty()); // no built-in values
}

TEST(OnlineRecordsTest, AchievementListsRoundTripWithNullEntries)
{
    AchievementsParams written;
    written.m_achievements.Add(new AchievementsData());
    // A list may hold null pointers; this one stands last to show that it is stored and not
    // dropped.
    written.m_achievements.Add(nullptr);
    written.m_achievements[0]->m_achievementId.Set("FIRST_NIGHT");
    written.m_achievements[0]->m_targetCount = 5;

    const RTTIClass* record = GetRTTIClassOf<AchievementsParams>();
    std::vector<u8> bytes(4096);
    SolidWriter writer(bytes.data(), static_cast<u32>(bytes.size()), 0);
    record->SolidSerializeProperties(writer, RTTIObjectAddress(&written));

    AchievementsParams read;
    // The reader gets the size actually written, not the 4096 bytes of the buffer, so reading past
    // the record cannot be hidden by the zeros behind it.
    SolidReader reader(bytes.data(), writer.GetSize(), 0);
    ASSERT_TRUE(record->SolidDeserializeProperties(reader, RTTIObjectAddress(&read)));
    ASSERT_EQ(read.m_achievements.Size(), 2);
    // Fatal, because the next lines dereference the entry.
    ASSERT_NE(read.m_achievements[0], nullptr);
    EXPECT_STREQ(read.m_achievements[0]->m_achievementId.c_str(), "FIRST_NIGHT");
    EXPECT_EQ(read.m_achievements[0]->m_targetCount, 5);
    EXPECT_EQ(read.m_achievements[1], nullptr);
}
} // namespace
