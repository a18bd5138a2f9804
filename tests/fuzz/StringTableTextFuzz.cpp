// Feeds arbitrary bytes to the text-form string table reader as a file's
// contents (byte-order mark first). An accepted table must hold no more
// entries than the text has lines, find every one of its keys, and resolve
// the form tags of every text for each selector pair.
#include "text/FormTags.h"
#include "text/LocalizedStringTable.h"
#include "text/StringTableText.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    LocalizedStringTable* table = ReadStringTableTextFromMemory(data, static_cast<u32>(size));
    if (table == nullptr)
        return 0;
    u32 lines = 1;
    for (size_t i = 2; i + 1 < size; i += 2)
        lines += data[i] == 0x0A && data[i + 1] == 0 ? 1 : 0;
    if (static_cast<u32>(table->GetCount()) > lines)
        std::abort();
    for (i32 i = 0; i < table->GetCount(); ++i)
    {
        const char* key = table->GetEntry(i).Key;
        if (table->Find(key) != i)
            std::abort();
        for (u32 primary = kFormMasculine; primary <= kFormNone; ++primary)
        {
            for (u32 secondary = kFormMasculine; secondary <= kFormNone; ++secondary)
            {
                if (table->GetVariant(key, primary, secondary) == nullptr)
                    std::abort();
            }
        }
    }
    delete table;
    return 0;
}
