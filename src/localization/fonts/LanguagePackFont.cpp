#include "localization/fonts/LanguagePackFont.h"

bool LanguagePackFont::Prepare(const UsedCharacterTable& used)
{
    (void)used;
    return false;
}
