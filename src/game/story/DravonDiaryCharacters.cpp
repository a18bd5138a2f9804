// The diary's character records: every character who has been part of the
// shelter, kept after the character itself is gone, with the links between
// children and their protectors.
#include "game/story/DravonDiary.h"

namespace
{
// The last record whose character GUID is `guid`, or null (always for the
// null GUID).
DravonPersonalInfo* DiaryCharactersLastByGUID(DynarraySafe<DravonPersonalInfo>& records,
                                              const SimpleGUID& guid)
{
    if (guid.IsNull())
        return nullptr;
    for (i32 i = records.Size() - 1; i >= 0; --i)
    {
        if (records[i].m_characterGUID == guid)
            return &records[i];
    }
    return nullptr;
}
} // namespace

void DravonDiary::AddCharacter(const DravonPersonalInfo& record)
{
    m_characters.Add(record);
}

void DravonDiary::SetProtector(const SimpleGUID& childGUID, const SimpleGUID& protectorGUID)
{
    if (DravonPersonalInfo* child = DiaryCharactersLastByGUID(m_characters, childGUID))
        child->m_protectorsGUIDs.Add(protectorGUID);
    if (DravonPersonalInfo* protector = DiaryCharactersLastByGUID(m_characters, protectorGUID))
        protector->m_childGUID = childGUID;
}

const DravonPersonalInfo* DravonDiary::FindCharacterRecordByName(const NameString& name) const
{
    for (const DravonPersonalInfo& record : m_characters)
    {
        if (record.m_name == name)
            return &record;
    }
    return nullptr;
}

const DravonPersonalInfo* DravonDiary::FindCharacterRecordByGUID(const SimpleGUID& guid) const
{
    // The null GUID is nobody's: records without a GUID are never found by it.
    if (guid.IsNull())
        return nullptr;
    for (const DravonPersonalInfo& record : m_characters)
    {
        if (record.m_characterGUID == guid)
            return &record;
    }
    return nullptr;
}
