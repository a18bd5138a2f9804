#include "resources/fonts/LanguageFontConfig.h"

static const RTTIRegistration<LanguageFontInfo> s_languageFontInfoRegistration;
static const RTTIRegistration<LanguageFontConfig> s_languageFontConfigRegistration;

namespace
{
// The property flag the mask and the file count carry in every index.
constexpr u32 kPropertyFlagInternal = 0x2;
} // namespace

void LanguageFontInfo::RegisterRTTI(RTTIClassBuilder<LanguageFontInfo>& builder)
{
    builder.Add("Font name", &LanguageFontInfo::m_fontName);
    builder.Add("Bit mask", &LanguageFontInfo::m_bitMask, kPropertyFlagInternal);
    builder.Add("Files count", &LanguageFontInfo::m_filesCount, kPropertyFlagInternal);
}

void LanguageFontConfig::RegisterRTTI(RTTIClassBuilder<LanguageFontConfig>& builder)
{
    builder.Add("Fonts", &LanguageFontConfig::m_fonts);
}

LanguageFontConfig::~LanguageFontConfig()
{
    m_fonts.Free();
}
