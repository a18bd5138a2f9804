/*
 * Reads one pack font and provides the font resource it is drawn with. Read fills the reflected
 * fields and the embedded fonts; Prepare then sets m_font from the pool, the cache file or a new
 * bake, and Activate registers a resource made here. Until that registration this object owns the
 * resource outright, afterwards it holds just a reference, and LetGo picks between deleting and
 * releasing by asking which state applies. Each Prepare step sets m_font only on success, so a
 * failed attempt leaves it null for the next one.
 */
#include "localization/fonts/LanguagePackFont.h"

#include "core/memory/Memory.h"
#include "filesystem/checksum/LittleEndian.h"
#include "localization/PlainPathComponent.h"
#include "localization/fonts/FontCacheFiles.h"
#include "reflection/SerializationMode.h"
#include "reflection/SolidStream.h"
#include "resources/fonts/BinFontStream.h"
#include "resources/fonts/FontByteStream.h"
#include "resources/fonts/ResourceFont.h"
#include "text/TextLog.h"

#include <cstring>

static const RTTIRegistration<LanguagePackFont> s_languagePackFontRegistration;

namespace
{
bool ReadU32(FontByteSource& source, u32& value)
{
    u8 bytes[4];
    if (!source.Read(bytes, sizeof(bytes)))
        return false;
    value = LoadLE32(bytes);
    return true;
}

// A pack font's own resource is the pool's once registered; any other font
// resource exists only in the pool.
bool IsPoolFont(ResourceFont* font)
{
    auto* own = dynamic_cast<ResourceLanguagePackFont*>(font);
    return own == nullptr || own->IsRegistered();
}

// Releases the reference on a pool font; deletes an unregistered one.
void LetGo(ResourceFont* font)
{
    if (font == nullptr)
        return;
    if (IsPoolFont(font))
        font->Release();
    else
        delete font;
}
} // namespace

// Covers the fields of the solid form. m_embedded and m_font are absent because the embedded fonts
// follow that form in the file and the resource is made at run time.
void LanguagePackFont::RegisterRTTI(RTTIClassBuilder<LanguagePackFont>& builder)
{
    builder.Add("Font id", &LanguagePackFont::m_fontId);
    builder.Add("Font name", &LanguagePackFont::m_fontName);
    builder.Add("Scale", &LanguagePackFont::m_scale);
    builder.Add("Scale X", &LanguagePackFont::m_scaleX);
    builder.Add("Scale Y", &LanguagePackFont::m_scaleY);
    builder.Add("Offset X", &LanguagePackFont::m_offsetX);
    builder.Add("Offset Y", &LanguagePackFont::m_offsetY);
    builder.Add("Max size", &LanguagePackFont::m_maxSize);
    builder.Add("Line spacing scale", &LanguagePackFont::m_lineSpacingScale);
    builder.Add("TrueType font binary", &LanguagePackFont::m_trueTypeData);
    builder.Add("License", &LanguagePackFont::m_license);
}

bool IsUsableFontName(const char* name)
{
    // The length is measured only after the component check has passed. A name of 128 bytes is
    // accepted, one of 129 is not.
    return IsPlainPathComponent(name) && std::strlen(name) <= LanguagePackFont::kMaxFontNameBytes;
}

LanguagePackFont::~LanguagePackFont()
{
    // Must go through ReleaseFont, since m_font may be shared with the pool; the embedded fonts
    // belong to this object alone and are deleted directly.
    ReleaseFont();
    for (ResourceLanguagePackFont* embedded : m_embedded)
        delete embedded;
    m_embedded.Free();
    m_trueTypeData.Free();
    MemFree(m_license);
}

void LanguagePackFont::ApplyMetrics(float scale, float scaleX, float scaleY, float offsetX, float offsetY,
                                    u32 maxSize, float lineSpacingScale)
{
    m_scale = scale;
    m_scaleX = scaleX;
    m_scaleY = scaleY;
    m_offsetX = offsetX;
    m_offsetY = offsetY;
    m_maxSize = maxSize;
    m_lineSpacingScale = lineSpacingScale;
}

// A failure can leave the fields and m_embedded partly filled, so the object is then fit only for
// deletion.
bool LanguagePackFont::Read(FontByteSource& source)
{
    u32 size = 0;
    // Checked against the bytes left before the buffer is allocated, so a false length cannot
    // cause a huge allocation.
    if (!ReadU32(source, size) || size > source.Remaining())
        return false;
    Dynarray<u8> payload;
    if (!payload.SetSize(static_cast<i32>(size)) || !source.Read(payload.Data, size))
        return false;
    SolidReader reader(payload.Data, size, kModeNoReferenceBatch);
    // An empty solid form is accepted and leaves the fields at their defaults.
    if (size > 0 && !GetStaticRTTIClass()->SolidDeserializeProperties(reader, RTTIObjectAddress(this)))
        return false;
    u32 embeddedCount = 0;
    // Each embedded font takes at least its name length and the two words
    // that open a baked stream.
    if (!ReadU32(source, embeddedCount) || u64(embeddedCount) * 12 > source.Remaining())
        return false;
    for (u32 i = 0; i < embeddedCount; ++i)
    {
        if (!ReadEmbeddedFont(source))
            return false;
    }
    return true;
}

bool LanguagePackFont::ReadEmbeddedFont(FontByteSource& source)
{
    u32 length = 0;
    if (!ReadU32(source, length) || length > kMaxFontNameBytes || length > source.Remaining())
        return false;
    // The stored name has no terminator; the extra zeroed byte supplies it even at the full 128
    // bytes.
    char name[kMaxFontNameBytes + 1] = {};
    if (!source.Read(name, length))
        return false;
    auto* font = new ResourceLanguagePackFont(name);
    if (font == nullptr)
        return false;
    // The font is not in m_embedded yet, so each failure from here on has to delete it.
    if (!ReadBinFont(*font, source))
    {
        delete font;
        return false;
    }
    // After every font whose base size is not greater: ascending order, equal
    // sizes in file order.
    i32 at = 0;
    // With sizes 12 and 16 present, a new 14 goes to index 1 and a new 16 to index 2.
    while (at < m_embedded.Size() && m_embedded[at]->GetBaseSize() <= font->GetBaseSize())
        ++at;
    if (m_embedded.InsertAt(font, at) < 0)
    {
        delete font;
        return false;
    }
    return true;
}

void LanguagePackFont::Activate()
{
    // IsPoolFont is false only for an unregistered ResourceLanguagePackFont, which is what makes
    // the static_cast valid. A second call finds the font registered and does nothing.
    if (m_font != nullptr && !IsPoolFont(m_font))
        static_cast<ResourceLanguagePackFont*>(m_font)->Register();
}

void LanguagePackFont::ReleaseFont()
{
    LetGo(m_font);
    // Cleared so that a repeated call, or the destructor after it, does not let go twice, and so
    // that Prepare works afresh.
    m_font = nullptr;
}

bool LanguagePackFont::Prepare(const UsedCharacterTable& used)
{
    // An existing resource is kept whatever `used` contains; ReleaseFont has to come first to
    // obtain a different one.
    if (m_font != nullptr)
        return true;
    // Checked ahead of the cache calls because the name becomes part of a file name there.
    if (!IsUsableFontName(m_fontName.GetText()))
    {
        GameConsole::PrintErrorMessage(
            kChannelStrings,
            "Font name \"%s\" of font id %s is not a plain file name of at most %u "
            "bytes; the font is left out",
            m_fontName.c_str(), m_fontId.c_str(), kMaxFontNameBytes);
        return false;
    }
    // A cache file that the index trusts but that does not read whole is
    // stale, not fatal: the font is baked again from the pack and the file
    // rewritten, so one damaged file costs one bake instead of the font on
    // every later start.
    if (FontCacheFiles::IsUpToDate(m_fontName, used) && PrepareFromCache())
        return true;
    return PrepareByBaking(used);
}

bool LanguagePackFont::PrepareFromCache()
{
    // The pool is asked first, so a font it already holds is not read from disk again. LetGo later
    // releases the reference kept here.
    if (ResourceFont* pooled = FontCacheFiles::FindPooled(m_fontName))
    {
        m_font = pooled;
        return true;
    }
    auto* font = new ResourceLanguagePackFont(m_fontName.GetText());
    if (font == nullptr)
        return false;
    if (!FontCacheFiles::ReadCacheFile(m_fontName, *font))
    {
        delete font;
        return false;
    }
    m_font = font;
    return true;
}

bool LanguagePackFont::PrepareByBaking(const UsedCharacterTable& used)
{
    // Any held resource and the pool's entry for this name are dealt with before the replacement
    // is made under the same name.
    ReleaseFont();
    FontCacheFiles::DetachPooled(m_fontName);
    auto* font = new ResourceLanguagePackFont(m_fontName.GetText());
    if (font == nullptr)
        return false;
    if (!FontCacheFiles::BakeAndStore(m_fontName, m_trueTypeData.Data,
                                      static_cast<u32>(m_trueTypeData.Size()), used, *font))
    {
        delete font;
        return false;
    }
    // Still unregistered at this point: until Activate runs, ReleaseFont would delete it.
    m_font = font;
    return true;
}
