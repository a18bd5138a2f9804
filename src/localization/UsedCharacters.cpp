#include "localization/UsedCharacters.h"

#include "resources/fonts/ResourceFont.h"
#include "text/LocalizedStringTable.h"
#include "text/UsedCharacterTable.h"

void BuildUsedCharacterTable(const LocalizedStringTable& strings, UsedCharacterTable& used)
{
    used.Reset();
    // Texts show the replacement glyph for any character their font lacks.
    used.Mark(ResourceFont::kReplacementCharacter);
    strings.MarkUsedCharacters(used);
}
