// The raid entry's data and the slots that answer from it; its account is
// composed in DravonDiaryEntryShelterAttackedAccount.cpp.
#include "game/story/entries/DravonDiaryEntryShelterAttacked.h"

#include "game/characters/DravonPersonalInfo.h"
#include "game/story/DravonDiary.h"
#include "game/story/DravonStoryEventShelterAttackedConfigEntry.h"

static const RTTIRegistration<DravonDiaryEntryShelterAttacked> s_shelterAttackedEntryRegistration;

void DravonDiaryEntryShelterAttacked::RegisterRTTI(RTTIClassBuilder<DravonDiaryEntryShelterAttacked>& builder)
{
    using E = DravonDiaryEntryShelterAttacked;
    builder.SetVersion(kClassVersion);
    // Earlier saves of the kind kept the loss alone.
    builder.Add("Loss", &E::m_loss);
    // A raid from an older save lacks this member and those below, so they keep their initial
    // values. Both defender counts are then 0, which makes IsNobodyAtHome true, and the empty item
    // list selects the nothing-stolen text.
    builder.Add("AmmoLoss", &E::m_ammoLoss).SinceVersion(2);
    builder.Add("RealStealLoss", &E::m_realStealLoss).SinceVersion(2);
    builder.Add("WoundsTotal", &E::m_woundsTotal).SinceVersion(2);
    builder.Add("AttackPower", &E::m_attackPower).SinceVersion(2);
    builder.Add("PeopleWithWeapons", &E::m_peopleWithWeapons).SinceVersion(2);
    builder.Add("PeopleWithNoWeapons", &E::m_peopleWithNoWeapons).SinceVersion(2);
    builder.Add("Items", &E::m_items).SinceVersion(2);
    builder.Add("UsedAmmo", &E::m_usedAmmo).SinceVersion(2);
    builder.Add("WoundedDwellers", &E::m_woundedDwellers).SinceVersion(2);
}

// Data may file an event of another class under the raids' group: the entry
// then answers as any entry does and composes no account.
const DravonStoryEventShelterAttackedConfigEntry* DravonDiaryEntryShelterAttacked::GetAttackConfig() const
{
    // The cast gives null both for an entry of another class and when no configuration was found,
    // so callers need a single check for the two cases.
    return dynamic_cast<const DravonStoryEventShelterAttackedConfigEntry*>(GetConfigEntry());
}

void DravonDiaryEntryShelterAttacked::WriteDayLogText(Dynarray<unichar>& out) const
{
    const DravonStoryEventShelterAttackedConfigEntry* config = GetAttackConfig();
    if (config == nullptr)
    {
        DravonDiaryEntry::WriteDayLogText(out);
        return;
    }
    // The item list decides, not m_realStealLoss: a raid with a loss value but no listed items
    // gets the nothing-stolen text.
    FormatText(m_items.IsEmpty() ? config->m_textNoItemsStolen : config->m_textItemsStolen, out, false);
}

void DravonDiaryEntryShelterAttacked::WriteBigPictureText(Dynarray<unichar>& out) const
{
    const DravonStoryEventShelterAttackedConfigEntry* config = GetAttackConfig();
    if (config == nullptr)
    {
        // The base calls the virtual WriteDayLogText, which lands in this class's override and,
        // with no raid configuration, goes on to the base's day-log text.
        DravonDiaryEntry::WriteBigPictureText(out);
        return;
    }
    FormatText(IsNobodyAtHome() ? config->m_textNoOneInShelterBigPictureDescription
                                : config->m_textBigPictureDescription,
               out, false);
}

void DravonDiaryEntryShelterAttacked::WriteUsedAmmoText(Dynarray<unichar>& out) const
{
    const DravonStoryEventShelterAttackedConfigEntry* config = GetAttackConfig();
    if (config != nullptr && !m_usedAmmo.IsEmpty())
        FormatText(config->m_textUsedAmmo, out, false);
}

bool DravonDiaryEntryShelterAttacked::IsAboutCharacter(const NameString& name) const
{
    // The wounded are kept as GUIDs, so the name is first turned into a record. A name without a
    // record gives false, and the entry's own m_dwellerName plays no part.
    const DravonPersonalInfo* record = GetDravonDiary().FindCharacterRecordByName(name);
    if (record == nullptr)
        return false;
    for (const SimpleGUID& wounded : m_woundedDwellers)
    {
        if (wounded == record->m_characterGUID)
            return true;
    }
    return false;
}

bool DravonDiaryEntryShelterAttacked::IsAboutKid() const
{
    const DravonDiary& diary = GetDravonDiary();
    for (const SimpleGUID& wounded : m_woundedDwellers)
    {
        const DravonPersonalInfo* record = diary.FindCharacterRecordByGUID(wounded);
        // One wounded kid is enough. A wounded dweller whose record is missing is passed over and
        // the search goes on.
        if (record != nullptr && record->m_isKid)
            return true;
    }
    return false;
}

bool DravonDiaryEntryShelterAttacked::IsAboutProtector() const
{
    const DravonDiary& diary = GetDravonDiary();
    for (const SimpleGUID& wounded : m_woundedDwellers)
    {
        const DravonPersonalInfo* record = diary.FindCharacterRecordByGUID(wounded);
        // As in the base, a child GUID in the record marks a protector, but here it is looked for
        // among the wounded.
        if (record != nullptr && !record->m_childGUID.IsNull())
            return true;
    }
    return false;
}

bool DravonDiaryEntryShelterAttacked::HasBigPicture() const
{
    const DravonStoryEventShelterAttackedConfigEntry* config = GetAttackConfig();
    if (config == nullptr)
        return DravonDiaryEntry::HasBigPicture();
    // All the conditions must hold, and a value equal to its minimum passes. With minimums of 3
    // wounds, 10 stolen value and 5 attack power, a raid of 3, 12 and 4 has no big picture, since
    // 4 is below 5. Unlike the base's answer, this one does not look at the texture name.
    return config->m_enableDayLogBigPicture && m_woundsTotal >= config->m_dayLogBigPictureMinWoundsTotal &&
           m_realStealLoss >= config->m_dayLogBigPictureMinStolenItemsValue &&
           m_attackPower >= config->m_dayLogBigPictureMinAttackPower;
}

NameString DravonDiaryEntryShelterAttacked::GetBigPictureTextureName() const
{
    const DravonStoryEventShelterAttackedConfigEntry* config = GetAttackConfig();
    // The null test covers the use of `config` below. With 2 armed and 0 unarmed defenders the sum
    // is 2, so the base's picture is used.
    if (config == nullptr || !IsNobodyAtHome())
        return DravonDiaryEntry::GetBigPictureTextureName();
    return config->GetDayLogBigPictureNoOneInShelterTextureName();
}

Vector DravonDiaryEntryShelterAttacked::GetBigPictureTileData() const
{
    const DravonStoryEventShelterAttackedConfigEntry* config = GetAttackConfig();
    // The same condition as in GetBigPictureTextureName, so the tile data belongs to the texture
    // chosen there; change the two together.
    if (config == nullptr || !IsNobodyAtHome())
        return DravonDiaryEntry::GetBigPictureTileData();
    return config->GetDayLogBigPictureNoOneInShelterTextureTileData();
}
