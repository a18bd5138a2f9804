#pragma once
#include "game/content/DravonCustomContentBase.h"
#include "game/content/DravonModEntry.h"

// A mod handed to the workshop: no stored keys beyond the base, and the mod
// itself beside them. Its tag and extension are defined, but no file of the
// kind is ever written or read.
class DravonCustomContentMod : public RTTIReflected<DravonCustomContentMod, DravonCustomContentBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonCustomContentMod";
    static constexpr bool kRTTICreatable = true;
    static void RegisterRTTI(RTTIClassBuilder<DravonCustomContentMod>& builder) { (void)builder; }

    static constexpr u32 kFileTag = 0xCEECEE00u;

    u32 GetFileTag() const override { return kFileTag; }
    const char* GetFileExtension() const override { return "mod"; }

    DravonModEntry m_mod;
};
