#include "localization/UsedCharacters.h"

#include "text/LocalizedStringTable.h"
#include "text/UsedCharacterTable.h"

void BuildUsedCharacterTable(const LocalizedStringTable& strings, UsedCharacterTable& used)
{
    used.Reset();
    strings.MarkUsedCharacters(used);
}
