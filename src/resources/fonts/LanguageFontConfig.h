#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "reflection/RTTIRegistration.h"

// The index of the baked-font cache ("Font.ConfigBin" in
// "locals/LocalizationBinFonts"): for each cached font name, the characters
// its cache file holds. The resource manager owns the one index, reads it at
// its start and writes it when it closes, in the solid form.

// One cached font: its name and the mask text of the characters its cache
// file holds.
class LanguageFontInfo : public RTTIReflected<LanguageFontInfo, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "LanguageFontInfo";
    static void RegisterRTTI(RTTIClassBuilder<LanguageFontInfo>& builder);

    NameString m_fontName;
    // Zero-terminated mask text (see the font cache); empty when unknown.
    Dynarray<char> m_bitMask;
    // Written as 0; never read.
    u32 m_filesCount = 0;
};

// The entries in order of creation. Destroying it releases every entry's
// name and mask.
class LanguageFontConfig : public RTTIReflected<LanguageFontConfig, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "LanguageFontConfig";
    static void RegisterRTTI(RTTIClassBuilder<LanguageFontConfig>& builder);

    LanguageFontConfig() = default;
    ~LanguageFontConfig() override;
    LanguageFontConfig(const LanguageFontConfig&) = delete;
    LanguageFontConfig& operator=(const LanguageFontConfig&) = delete;

    DynarraySafe<LanguageFontInfo> m_fonts;
};
