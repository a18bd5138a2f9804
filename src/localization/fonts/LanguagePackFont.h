#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "reflection/RTTIRegistration.h"

class FontByteSource;
class ResourceFont;
class ResourceLanguagePackFont;
struct UsedCharacterTable;

// One font of a language pack: the TrueType data the language is drawn
// with, the name of the font resource (and cache file) it becomes, and the
// metrics that fit it to the user interface. At run time it holds its font
// resource once prepared, and the baked fonts the file embedded (kept in
// ascending base-size order; font look-up does not use them). Main thread
// only.
class LanguagePackFont : public RTTIReflected<LanguagePackFont, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "LanguagePackFont";
    static void RegisterRTTI(RTTIClassBuilder<LanguagePackFont>& builder);

    // The longest embedded font name, in bytes, and the longest "Font name"
    // that may become a cache file name.
    static constexpr u32 kMaxFontNameBytes = 128;

    LanguagePackFont() = default;
    // Lets go of the font resource and deletes the embedded fonts.
    ~LanguagePackFont() override;
    LanguagePackFont(const LanguagePackFont&) = delete;
    LanguagePackFont& operator=(const LanguagePackFont&) = delete;

    // Reads the font as a pack stores it: its solid form, then the embedded
    // baked fonts. False when anything is short, a name is longer than
    // kMaxFontNameBytes or a baked font is refused.
    bool Read(FontByteSource& source);
    // Gives the font its resource: the font pool's, else the cache file's,
    // else (no cache file, one short of characters, or one that does not
    // read whole) a bake of `used` merged with the cache's characters, which
    // is then written to the cache. False, logged, when no resource results
    // or the "Font name" cannot name a cache file.
    bool Prepare(const UsedCharacterTable& used);
    // Hands a prepared, not yet registered resource to the font pool.
    void Activate();
    // Lets go of the resource: one reference released when the pool holds
    // it, otherwise deleted.
    void ReleaseFont();

    // The "Font name", for log lines; never null.
    const char* GetFontName() const { return m_fontName.c_str(); }
    // A font the pool already held, or the one this font made.
    ResourceFont* GetFontResource() const { return m_font; }
    const Dynarray<ResourceLanguagePackFont*>& GetEmbeddedFonts() const { return m_embedded; }
    // Copies the seven metrics of a debug-parameter entry.
    void ApplyMetrics(float scale, float scaleX, float scaleY, float offsetX, float offsetY, u32 maxSize,
                      float lineSpacingScale);

    NameString m_fontId;
    NameString m_fontName;
    float m_scale = 1.0f;
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
    float m_offsetX = 0.0f;
    float m_offsetY = 0.0f;
    u32 m_maxSize = 255;
    float m_lineSpacingScale = 1.0f;
    Dynarray<u8> m_trueTypeData;
    unichar* m_license = nullptr;

private:
    bool ReadEmbeddedFont(FontByteSource& source);
    bool PrepareFromCache();
    bool PrepareByBaking(const UsedCharacterTable& used);

    ResourceFont* m_font = nullptr;
    Dynarray<ResourceLanguagePackFont*> m_embedded;
};

// Whether a pack's "Font name" may name a cache file: one plain path
// component (not empty, ".", "..", no "/", "\", ":" or control characters)
// of at most LanguagePackFont::kMaxFontNameBytes bytes.
bool IsUsableFontName(const char* name);
