/*
 * Describes the pack header and the debug parameters to the reflection system and manages the
 * memory of the header's texts. The registered names are the keys under which the fields are known
 * there. LanguagePackHeader owns four text buffers: assignment frees the old ones and makes new
 * copies, and the copy constructor reuses it. This keeps each buffer with one owner, so a copied
 * header outlives its source.
 */
#include "localization/fonts/LanguagePackRecords.h"

#include "core/memory/Memory.h"

#include <cstring>

static const RTTIRegistration<LanguagePackHeader> s_languagePackHeaderRegistration;
static const RTTIRegistration<DebugFontParams> s_debugFontParamsRegistration;
static const RTTIRegistration<DebugLanguagePackParams> s_debugLanguagePackParamsRegistration;

namespace
{
// An empty text becomes null, so readers of the language name need to test only for null.
char* CopyNarrow(const char* text)
{
    return text != nullptr && text[0] != '\0' ? MemCopyText(text) : nullptr;
}

// Unlike CopyNarrow this keeps an empty text, as a buffer holding just the terminator. A text of
// two units allocates and copies three.
unichar* CopyWide(const unichar* text)
{
    if (text == nullptr)
        return nullptr;
    size_t length = 0;
    while (text[length] != 0)
        ++length;
    auto* copy = static_cast<unichar*>(MemAlloc((length + 1) * sizeof(unichar)));
    if (copy != nullptr)
        std::memcpy(copy, text, (length + 1) * sizeof(unichar));
    return copy;
}
} // namespace

void LanguagePackHeader::RegisterRTTI(RTTIClassBuilder<LanguagePackHeader>& builder)
{
    builder.Add("GUID", &LanguagePackHeader::m_guid);
    builder.Add("Game version", &LanguagePackHeader::m_gameVersion);
    // The times are registered as raw blocks of eight bytes, without a meaning for their content.
    builder.AddMemoryBlock("Creation time", &LanguagePackHeader::m_creationTime);
    builder.AddMemoryBlock("Modification time", &LanguagePackHeader::m_modificationTime);
    builder.Add("Language name", &LanguagePackHeader::m_languageName);
    builder.Add("Native language name", &LanguagePackHeader::m_nativeLanguageName);
    builder.Add("Author", &LanguagePackHeader::m_author);
    builder.Add("Author e-mail address", &LanguagePackHeader::m_authorEmail);
}

LanguagePackHeader::LanguagePackHeader()
{
    m_gameVersion.m_major = 0;
    m_gameVersion.m_minor = 0;
    m_gameVersion.m_patch = 0;
}

LanguagePackHeader::~LanguagePackHeader()
{
    FreeTexts();
}

// Delegates to the default constructor first: the assignment frees the current texts, so the
// pointers must already be null.
LanguagePackHeader::LanguagePackHeader(const LanguagePackHeader& other) : LanguagePackHeader()
{
    *this = other;
}

LanguagePackHeader& LanguagePackHeader::operator=(const LanguagePackHeader& other)
{
    // Without this test a self-assignment would free the texts and then copy from the freed
    // memory.
    if (this == &other)
        return *this;
    FreeTexts();
    m_guid = other.m_guid;
    m_gameVersion.m_major = other.m_gameVersion.m_major;
    m_gameVersion.m_minor = other.m_gameVersion.m_minor;
    m_gameVersion.m_patch = other.m_gameVersion.m_patch;
    std::memcpy(m_creationTime, other.m_creationTime, sizeof(m_creationTime));
    std::memcpy(m_modificationTime, other.m_modificationTime, sizeof(m_modificationTime));
    m_languageName = CopyNarrow(other.m_languageName);
    m_nativeLanguageName = CopyWide(other.m_nativeLanguageName);
    m_author = CopyWide(other.m_author);
    m_authorEmail = CopyWide(other.m_authorEmail);
    return *this;
}

void LanguagePackHeader::FreeTexts()
{
    MemFree(m_languageName);
    MemFree(m_nativeLanguageName);
    MemFree(m_author);
    MemFree(m_authorEmail);
    // Nulled because the object can live on after this call, in an assignment, and the destructor
    // frees the same pointers again.
    m_languageName = nullptr;
    m_nativeLanguageName = nullptr;
    m_author = nullptr;
    m_authorEmail = nullptr;
}

void DebugFontParams::RegisterRTTI(RTTIClassBuilder<DebugFontParams>& builder)
{
    // These keys are spelled differently from the pack font's own, "MaxSize" here and "Max size"
    // there, so the two sets are not interchangeable.
    builder.Add("Font id", &DebugFontParams::m_fontId);
    builder.Add("Scale", &DebugFontParams::m_scale);
    builder.Add("ScaleXY", &DebugFontParams::m_scaleXY);
    builder.Add("OffsetXY", &DebugFontParams::m_offsetXY);
    builder.Add("MaxSize", &DebugFontParams::m_maxSize);
    builder.Add("LineSpacingScale", &DebugFontParams::m_lineSpacingScale);
}

void DebugLanguagePackParams::RegisterRTTI(RTTIClassBuilder<DebugLanguagePackParams>& builder)
{
    builder.Add("EnableDebugParams", &DebugLanguagePackParams::m_enableDebugParams);
    builder.Add("FontParams", &DebugLanguagePackParams::m_fontParams);
}
