#pragma once
#include "core/names/NameString.h"
#include "game/config/DravonTextureData.h"
#include "game/content/DravonCustomContentBase.h"

// A custom character the player made: its sex, behaviour pattern and the
// entity template it is spawned from. So far it holds what the workshop
// package carries; the portraits, the editors' rules and the spawn come with
// the custom content's own work.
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
    NameString m_patternName;
    NameString m_templateName;
    // The portrait, open eyes and closed.
    DravonTextureData m_portraitTextureData;
    DravonTextureData m_portraitEyesClosedTextureData;
};
