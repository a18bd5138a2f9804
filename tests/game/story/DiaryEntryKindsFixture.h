#pragma once
#include "core/random/RandomMWC.h"
#include "game/characters/DravonPersonalInfo.h"
#include "game/story/DravonDiary.h"
#include "game/story/DravonStoryEventConfig.h"
#include "game/story/entries/DravonDiaryEntry.h"

#include <gtest/gtest.h>

#include <memory>

// The diary's character records and the story-event configuration the entry
// kinds read, emptied before and after each test; the shared generator
// (which every entry's GUID draws from) seeded for the test and set going
// again from its own earlier draws afterwards.
namespace diarykindstest
{
inline SimpleGUID Guid(u8 tag)
{
    SimpleGUID guid;
    guid.m_bytes[0] = tag;
    guid.m_bytes[15] = 0x5A;
    return guid;
}

// The characters of the tests: an adult woman, a boy and his protector.
inline constexpr const char* kAdult = "Char_Ada";
inline constexpr const char* kKid = "Char_Tim";
inline constexpr const char* kProtector = "Char_Bo";
inline constexpr u8 kAdultTag = 1;
inline constexpr u8 kKidTag = 2;
inline constexpr u8 kProtectorTag = 3;

// Makes `entry` about the character `name` of GUID tag `tag`.
inline void About(DravonDiaryEntry& entry, const char* name, u8 tag)
{
    entry.m_dwellerName = NameString(name);
    entry.m_dwellerGuid = Guid(tag);
}

class DiaryKindsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_restoreZ = RandomMWC();
        m_restoreW = RandomMWC();
        SeedRandomMWC(0x1234u, 0x5678u);
        GetDravonDiary().Clear();
        GetDravonStoryEventConfig().Reset();
    }
    void TearDown() override
    {
        GetDravonDiary().Clear();
        GetDravonStoryEventConfig().Reset();
        SeedRandomMWC(m_restoreZ | 1u, m_restoreW | 1u);
    }

    // Records of the adult (MoraleEntity `adultMorale`), the kid and his
    // protector, who points back at him.
    static void AddFamily(u32 adultMorale = 3)
    {
        DravonPersonalInfo adult;
        adult.m_name = NameString(kAdult);
        adult.m_isMale = false;
        adult.m_moraleEntity = adultMorale;
        adult.m_characterGUID = Guid(kAdultTag);
        adult.m_portraitTextureName = NameString("Portrait_Ada");
        adult.m_portraitEyesClosedTextureName = NameString("Portrait_Ada_Closed");
        adult.m_portraitTextureTileData = Vector(1.0f, 2.0f, 1.0f, 1.0f);
        GetDravonDiary().AddCharacter(adult);

        DravonPersonalInfo kid;
        kid.m_name = NameString(kKid);
        kid.m_isKid = true;
        kid.m_moraleEntity = 4;
        kid.m_characterGUID = Guid(kKidTag);
        kid.m_protectorsGUIDs.Add(Guid(kProtectorTag));
        GetDravonDiary().AddCharacter(kid);

        DravonPersonalInfo protector;
        protector.m_name = NameString(kProtector);
        protector.m_moraleEntity = 1;
        protector.m_characterGUID = Guid(kProtectorTag);
        protector.m_childGUID = Guid(kKidTag);
        GetDravonDiary().AddCharacter(protector);
    }

    // A new group of the configuration.
    static DravonStoryEventGroupConfigEntry& AddGroup(const char* groupId)
    {
        auto& groups = GetDravonStoryEventConfig().m_eventGroups;
        DravonStoryEventGroupConfigEntry& group = groups[groups.Grow(1, true)];
        group.m_groupId = NameString(groupId);
        return group;
    }

private:
    u32 m_restoreZ = 0;
    u32 m_restoreW = 0;
};
} // namespace diarykindstest
