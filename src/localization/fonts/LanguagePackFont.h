#pragma once
#include "platform/Types.h"

struct UsedCharacterTable;

// One font of a language pack: baked from the pack's TrueType data for
// exactly the characters the pack's strings use. This form carries no font
// data yet, so no font is ever prepared. Main thread only.
class LanguagePackFont
{
public:
    // The pack's "Font name", for log lines; never null.
    const char* GetFontName() const { return ""; }
    // Bakes (or finds in the baked-font cache) the glyphs of `used`. False
    // when the font cannot be made ready; it then stays inactive.
    bool Prepare(const UsedCharacterTable& used);
    // Makes a prepared font available to text drawing.
    void Activate() { m_active = true; }
    bool IsActive() const { return m_active; }

private:
    bool m_active = false;
};
