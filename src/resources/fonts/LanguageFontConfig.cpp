/*
 * Tracks which characters each cached font file covers, so that callers can tell whether a file
 * still suffices. Masks are kept as text in the entries; IsUpToDate, MergeMask and UpdateEntry
 * decode them into a UsedCharacterTable and compare or combine them word by word. IsUpToDate and
 * UpdateEntry both go through FindFirst and so see the same entry, whereas MergeMask also takes in
 * later entries of that name. UpdateEntry changes the entry in memory only.
 */
#include "resources/fonts/LanguageFontConfig.h"

#include "filesystem/FileSystem.h"
#include "resources/fonts/FontMaskText.h"
#include "text/UsedCharacterTable.h"

#include <memory>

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

bool LanguageFontInfo::HasWholeMask() const
{
    // The size test comes first so that index 49152, the last of 49153, exists when it is read.
    // The digits are not checked: a stray character inside the text passes here, but decoding
    // stops at it and the characters after it count as not cached.
    return m_bitMask.Size() == static_cast<i32>(kFontMaskTextLength) &&
           m_bitMask[static_cast<i32>(kFontMaskTextLength) - 1] == '\0';
}

void LanguageFontConfig::RegisterRTTI(RTTIClassBuilder<LanguageFontConfig>& builder)
{
    builder.Add("Fonts", &LanguageFontConfig::m_fonts);
}

LanguageFontConfig::~LanguageFontConfig()
{
    m_fonts.Free();
}

i32 LanguageFontConfig::FindFirst(const NameString& fontName) const
{
    for (i32 i = 0; i < m_fonts.Size(); ++i)
    {
        if (m_fonts[i].m_fontName == fontName)
            return i;
    }
    return -1;
}

bool LanguageFontConfig::IsUpToDate(const NameString& fontName, const UsedCharacterTable& used) const
{
    const i32 index = FindFirst(fontName);
    const LanguageFontInfo* entry = index >= 0 ? &m_fonts[index] : nullptr;
    if (entry == nullptr || !entry->HasWholeMask() ||
        !FileSystem::Get().FileExists(fontName.GetText(), kCacheExtension, kCacheFolder))
        return false;
    auto cached = std::make_unique<UsedCharacterTable>();
    DecodeFontMask(entry->m_bitMask.Data, kFontMaskTextLength, *cached);
    for (u32 word = 0; word < UsedCharacterTable::kWordCount; ++word)
    {
        // Leaves the bits wanted but not cached: used 0b0110 against cached 0b0011 gives 0b0100,
        // so the answer is false. Surplus cached characters do not matter.
        if ((used.Words[word] & ~cached->Words[word]) != 0)
            return false;
    }
    return true;
}

void LanguageFontConfig::MergeMask(const NameString& fontName, UsedCharacterTable& table) const
{
    auto cached = std::make_unique<UsedCharacterTable>();
    for (const LanguageFontInfo& entry : m_fonts)
    {
        if (!(entry.m_fontName == fontName) || !entry.HasWholeMask())
            continue;
        DecodeFontMask(entry.m_bitMask.Data, kFontMaskTextLength, *cached);
        for (u32 word = 0; word < UsedCharacterTable::kWordCount; ++word)
            table.Words[word] |= cached->Words[word];
    }
}

bool LanguageFontConfig::UpdateEntry(const NameString& fontName, const UsedCharacterTable& table)
{
    i32 index = FindFirst(fontName);
    if (index < 0)
    {
        index = m_fonts.Grow(1, true);
        if (index < 0)
            return false;
        m_fonts[index].m_fontName = fontName;
        m_fonts[index].m_filesCount = 0;
    }
    // Taken only after Grow, which may move the entries.
    LanguageFontInfo* entry = &m_fonts[index];
    auto merged = std::make_unique<UsedCharacterTable>();
    // The old mask has to be decoded before EncodeFontMask overwrites its text below. With length
    // 0 the other branch reads no text and just clears the table.
    if (entry->HasWholeMask())
        DecodeFontMask(entry->m_bitMask.Data, kFontMaskTextLength, *merged);
    else
        DecodeFontMask(nullptr, 0, *merged);
    for (u32 word = 0; word < UsedCharacterTable::kWordCount; ++word)
        merged->Words[word] |= table.Words[word];
    if (!entry->m_bitMask.SetSize(static_cast<i32>(kFontMaskTextLength)))
        return false;
    EncodeFontMask(*merged, entry->m_bitMask.Data);
    return true;
}
