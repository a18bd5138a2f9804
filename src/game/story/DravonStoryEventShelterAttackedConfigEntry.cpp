/*
 * Registers the shelter-attack event with reflection and binds its own texts, big-picture settings
 * and text modules. The constructor gives the event its default id, and CollectTextureNames
 * extends the base's collection with the one texture this class adds.
 */
#include "game/story/DravonStoryEventShelterAttackedConfigEntry.h"

static const RTTIRegistration<DravonStoryEventShelterAttackedConfigEntry>
    s_storyEventShelterAttackedConfigEntryRegistration;

// A group has one attack event, its main one, unless the data names others.
DravonStoryEventShelterAttackedConfigEntry::DravonStoryEventShelterAttackedConfigEntry()
{
    m_eventId.Set("default");
}

void DravonStoryEventShelterAttackedConfigEntry::RegisterRTTI(
    RTTIClassBuilder<DravonStoryEventShelterAttackedConfigEntry>& builder)
{
    using E = DravonStoryEventShelterAttackedConfigEntry;
    builder.Add("TextItemsStolen", &E::m_textItemsStolen);
    builder.Add("TextNoItemsStolen", &E::m_textNoItemsStolen);
    builder.Add("TextUsedAmmo", &E::m_textUsedAmmo);
    builder.Add("TextNoOneInShelter", &E::m_textNoOneInShelter);
    builder.Add("TextNoOneInShelterBigPictureDescription", &E::m_textNoOneInShelterBigPictureDescription);
    builder.Add("TextBigPictureDescription", &E::m_textBigPictureDescription);
    // The big picture stays off unless the data enables it; the three minimums that follow start
    // at 0.
    builder.Add("EnableDayLogBigPicture", &E::m_enableDayLogBigPicture);
    builder.Add("DayLogBigPictureMinWoundsTotal", &E::m_dayLogBigPictureMinWoundsTotal);
    builder.Add("DayLogBigPictureMinStolenItemsValue", &E::m_dayLogBigPictureMinStolenItemsValue);
    builder.Add("DayLogBigPictureMinAttackPower", &E::m_dayLogBigPictureMinAttackPower);
    builder.Add("DayLogBigPictureNoOneInShelterTextureName", &E::m_dayLogBigPictureNoOneInShelterTextureName);
    // Without a value in the data this keeps the member's initial 0, 0, 1, 1.
    builder.Add("DayLogBigPictureNoOneInShelterTextureTileData",
                &E::m_dayLogBigPictureNoOneInShelterTextureTileData);
    builder.Add("Module Descriptors", &E::m_moduleDescriptors);
}

void DravonStoryEventShelterAttackedConfigEntry::CollectTextureNames(u32 kind,
                                                                     DynarraySafe<NameString>& names) const
{
    // The base goes first, so its names come before this class's own in the list.
    DravonStoryEventConfigEntry::CollectTextureNames(kind, names);
    // Only the base call looks at `kind`; this name is handed on whatever kind is asked for.
    AddTextureName(m_dayLogBigPictureNoOneInShelterTextureName, names);
}
