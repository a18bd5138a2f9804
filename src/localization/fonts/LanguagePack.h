#pragma once
#include "core/names/NameString.h"
#include "platform/Types.h"
#include "text/LanguageID.h"

class LanguagePackFont;
class LocalizedStringTable;
class ResourceFont;

// A language pack ("*.lngp"): a header naming the language (its id and
// "Language name"), the fonts the language is drawn with and its string
// table in the size-prefixed binary form. This form reads no pack file yet:
// a header never reads and a load yields no pack, so every pack file on disk
// is refused and the table languages stay in use. Main thread only.
class LanguagePack
{
public:
    LanguagePack() = default;
    ~LanguagePack();
    LanguagePack(const LanguagePack&) = delete;
    LanguagePack& operator=(const LanguagePack&) = delete;

    // Reads the header of the pack file at the logical path `path` into this
    // pack. False when it cannot be read.
    bool ReadHeader(const char* path);
    // The whole pack at `path` (fonts and strings), or only its strings when
    // `headerless`. Null when it cannot be read.
    static LanguagePack* Load(const char* path, bool headerless);
    // A new pack with `header`'s header (may be null) and an empty string
    // table, for editing a language that could not be loaded. Null when
    // memory runs out.
    static LanguagePack* CreateEmpty(const LanguagePack* header);

    const LanguageID& GetGUID() const { return m_guid; }
    // The header's "Language name"; null when the header has none.
    const char* GetLanguageName() const { return m_languageName.GetText(); }

    i32 GetFontCount() const { return 0; }
    LanguagePackFont* GetPackFont(i32 index) const;
    // The strings; owned by the pack, null when it holds none.
    LocalizedStringTable* GetStringTable() const { return m_strings; }

    // The font resource for a font id of this pack (the other arguments and
    // outputs are the font table's); null when the pack has no such font.
    ResourceFont* GetFont(u32 fontId, u32 flags, float size, float* scaleX, float* scaleY, float* offsetX,
                          float* offsetY);

private:
    LanguageID m_guid;
    NameString m_languageName;
    LocalizedStringTable* m_strings = nullptr;
};
