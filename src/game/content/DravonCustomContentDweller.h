#pragma once
#include "core/names/NameString.h"
#include "game/config/DravonTextureData.h"
#include "game/content/DravonCustomContentBase.h"

// A custom character the player made: its sex, behaviour pattern (the ID of
// a pattern of the custom content configuration), the entity template it is
// spawned from and its portrait, eyes open and closed. A custom portrait's
// texture name is the path of a picture in the portraits folder.
class DravonCustomContentDweller : public RTTIReflected<DravonCustomContentDweller, DravonCustomContentBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonCustomContentDweller";
    // The base is abstract; each kind is made by name.
    static constexpr bool kRTTICreatable = true;
    static void RegisterRTTI(RTTIClassBuilder<DravonCustomContentDweller>& builder);

    static constexpr u32 kFileTag = 0xDEEDEE00u;

    u32 GetFileTag() const override { return kFileTag; }
    const char* GetFileExtension() const override { return "chr"; }

    // 0 male, 1 female; the editors assign it.
    u32 m_gender = 0;
    // Not stored; copied with the record. Set when the character came from a
    // workshop item, and that item's index in the workshop helper's list.
    bool m_fromWorkshop = false;
    i32 m_workshopItemIndex = -1;
    NameString m_patternName;
    NameString m_templateName;
    // The portrait, open eyes and closed; each shows its whole texture until
    // a tile is given.
    DravonTextureData m_portraitTextureData;
    DravonTextureData m_portraitEyesClosedTextureData;
};
