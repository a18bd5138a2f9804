#pragma once
#include "game/story/DravonStoryEventConfigEntry.h"
#include "game/story/DravonStoryEventShelterAttackDescriptors.h"

// The story event of an attack on the shelter: besides the base's texts,
// the texts for what the attack did, when it gives the day its big picture,
// and the modules from which its day-log text is composed. Its id defaults
// to "default", the id of a group's main event.
class DravonStoryEventShelterAttackedConfigEntry
    : public RTTIReflected<DravonStoryEventShelterAttackedConfigEntry, DravonStoryEventConfigEntry>
{
public:
    static constexpr const char* kRTTIClassName = "DravonStoryEventShelterAttackedConfigEntry";
    static void RegisterRTTI(RTTIClassBuilder<DravonStoryEventShelterAttackedConfigEntry>& builder);

    DravonStoryEventShelterAttackedConfigEntry();

    const char* GetClassName() const override { return kRTTIClassName; }
    // Adds "DayLogBigPictureNoOneInShelterTextureName" after the base's
    // names, under the same rule.
    void CollectTextureNames(u32 kind, DynarraySafe<NameString>& names) const override;
    virtual const NameString& GetDayLogBigPictureNoOneInShelterTextureName() const
    {
        return m_dayLogBigPictureNoOneInShelterTextureName;
    }
    virtual Vector GetDayLogBigPictureNoOneInShelterTextureTileData() const
    {
        return m_dayLogBigPictureNoOneInShelterTextureTileData;
    }

    NameString m_textItemsStolen;
    NameString m_textNoItemsStolen;
    NameString m_textUsedAmmo;
    NameString m_textNoOneInShelter;
    NameString m_textNoOneInShelterBigPictureDescription;
    NameString m_textBigPictureDescription;
    bool m_enableDayLogBigPicture = false;
    float m_dayLogBigPictureMinWoundsTotal = 0.0f;
    float m_dayLogBigPictureMinStolenItemsValue = 0.0f;
    u32 m_dayLogBigPictureMinAttackPower = 0;
    NameString m_dayLogBigPictureNoOneInShelterTextureName;
    Vector m_dayLogBigPictureNoOneInShelterTextureTileData{0.0f, 0.0f, 1.0f, 1.0f};
    DynarraySafe<DravonStoryEventShelterAttackModuleDescriptorEntry> m_moduleDescriptors;
};
