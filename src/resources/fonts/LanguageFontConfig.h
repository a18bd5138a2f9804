#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "reflection/RTTIRegistration.h"

struct UsedCharacterTable;

// The index of the baked-font cache ("Font.ConfigBin" in
// "locals/LocalizationBinFonts"): for each cached font name, the characters
// its cache file ("<font name>.BinFont" there) holds. The resource manager
// owns the one index, reads it at its start and writes it when it closes and
// after each cache file, in the solid form.

// One cached font: its name and the mask text (FontMaskText.h) of the
// characters its cache file holds.
class LanguageFontInfo : public RTTIReflected<LanguageFontInfo, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "LanguageFontInfo";
    static void RegisterRTTI(RTTIClassBuilder<LanguageFontInfo>& builder);

    // Whether the mask is a whole mask text; any other mask (damaged, cut
    // short, from another format) counts as absent.
    bool HasWholeMask() const;

    NameString m_fontName;
    // Zero-terminated mask text; empty when unknown.
    Dynarray<char> m_bitMask;
    // Written as 0; never read.
    u32 m_filesCount = 0;
};

// The entries in order of creation; the first entry of a name is the one
// tested and updated. Destroying it releases every entry's name and mask.
class LanguageFontConfig : public RTTIReflected<LanguageFontConfig, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "LanguageFontConfig";
    static void RegisterRTTI(RTTIClassBuilder<LanguageFontConfig>& builder);

    // The cache's folder and its files' extension.
    static constexpr const char* kCacheFolder = "locals/LocalizationBinFonts";
    static constexpr const char* kCacheExtension = "BinFont";

    LanguageFontConfig() = default;
    ~LanguageFontConfig() override;
    LanguageFontConfig(const LanguageFontConfig&) = delete;
    LanguageFontConfig& operator=(const LanguageFontConfig&) = delete;

    // True when the name's first entry has a whole mask holding every
    // character of `used` and the name's cache file exists.
    bool IsUpToDate(const NameString& fontName, const UsedCharacterTable& used) const;
    // Adds to `table` the characters of every whole mask of the name.
    void MergeMask(const NameString& fontName, UsedCharacterTable& table) const;
    // Adds `table`'s characters to the name's first entry (a new one when
    // there is none; a mask that is not whole starts empty) and rewrites its
    // mask text. False when memory runs out.
    bool UpdateEntry(const NameString& fontName, const UsedCharacterTable& table);

    DynarraySafe<LanguageFontInfo> m_fonts;

private:
    // The index of the name's first entry; -1 when there is none.
    i32 FindFirst(const NameString& fontName) const;
};
