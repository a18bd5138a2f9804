#pragma once
#include "core/containers/Dynarray.h"
#include "localization/fonts/LanguagePackRecords.h"
#include "platform/Types.h"
#include "text/LanguageID.h"

class LanguagePackFont;
class LocalizedStringTable;
class MemoryFontSource;
class NameString;
class ResourceFont;

// How a pack font is to be drawn at a requested size: the factor from the
// font's base size, its scales and offset, and the line-spacing factor.
struct FontPlacement
{
    float SizeFactor = 1.0f;
    float ScaleX = 1.0f;
    float ScaleY = 1.0f;
    float OffsetX = 0.0f;
    float OffsetY = 0.0f;
    float LineSpacingScale = 1.0f;
};

// A language pack ("*.lngp"): a header naming the language, the language's
// string table and the fonts it is drawn with. The file, little-endian:
//   the header in solid form (u32 byte count, payload),
//   the string table in its size-prefixed binary form,
//   u16 font count F, then F fonts (LanguagePackFont::Read).
// A headerless file is a bare string table read whole. Beside a pack
// "X.lngp" lies its debug-parameter file "X.lngp.xml". Main thread only.
class LanguagePack
{
public:
    LanguagePack() = default;
    // Deletes the strings and the fonts, letting go of their resources.
    ~LanguagePack();
    LanguagePack(const LanguagePack&) = delete;
    LanguagePack& operator=(const LanguagePack&) = delete;

    // Reads the header of the pack file at the logical path `path` into this
    // pack. False when the file does not open or its header is cut short.
    bool ReadHeader(const char* path);
    // The whole pack at `path`, or only its strings when `headerless`. The
    // debug-parameter file is read when present and written when missing.
    // Null when the file does not open or anything in it is refused: every
    // count and length is checked against the bytes present first.
    static LanguagePack* Load(const char* path, bool headerless);
    // The same over a file's bytes; `debugParamsPath` (the pack's logical
    // path, or null for none) locates the debug-parameter file.
    static LanguagePack* LoadFromMemory(const u8* bytes, u64 size, bool headerless,
                                        const char* debugParamsPath);
    // A new pack with a copy of `header`'s header (may be null: all zero), an
    // empty string table and no fonts. Null when memory runs out.
    static LanguagePack* CreateEmpty(const LanguagePack* header);

    const LanguagePackHeader& GetHeader() const { return m_header; }
    LanguageID GetGUID() const;
    // The header's "Language name"; null when the header has none.
    const char* GetLanguageName() const { return m_header.m_languageName; }

    i32 GetFontCount() const { return m_fonts.Size(); }
    LanguagePackFont* GetPackFont(i32 index) const;
    // The strings; owned by the pack, null when it holds none.
    LocalizedStringTable* GetStringTable() const { return m_strings; }

    // The font pool's resource for the first pack font with this "Font id",
    // with one reference that the caller releases, and how to draw it at
    // `size` pixels. Null when no pack font has the id, the pool does not
    // hold its font (it is never created here) or that font has no base
    // size. A "Max size" of 0 sets no cap.
    ResourceFont* GetFont(const NameString& fontId, float size, FontPlacement& placement) const;

private:
    bool ReadFonts(MemoryFontSource& source, const char* debugParamsPath);

    LanguagePackHeader m_header;
    Dynarray<LanguagePackFont*> m_fonts;
    LocalizedStringTable* m_strings = nullptr;
};
