/*
 * Keeps one language's texts in a hash map of raw pointers and does by hand the freeing that the
 * map leaves to its user. SetString copies key and text in, GetVariant resolves form tags on
 * demand into a cache inside the entry, and replacing or removing a text also frees the variants
 * made from it. An entry index holds only until the next removal, which can move the last entry.
 */
#include "text/LocalizedStringTable.h"

#include "core/memory/Memory.h"
#include "text/FormTags.h"
#include "text/UsedCharacterTable.h"

#include <cstring>

namespace
{
void FreeVariants(LocalizedStringEntry& entry)
{
    for (auto& row : entry.Variants)
    {
        for (unichar*& variant : row)
        {
            MemFree(variant);
            variant = nullptr;
        }
    }
}

u32 SelectorSlot(u32 selector)
{
    // Every selector but kFormFeminine gives 0, so the result is always a valid index into
    // Variants.
    return selector == kFormFeminine ? 1 : 0;
}
} // namespace

char* CopyStringKey(const char* key)
{
    if (key == nullptr)
        return nullptr;
    const size_t size = std::strlen(key) + 1;
    char* copy = static_cast<char*>(MemAlloc(size));
    if (copy != nullptr)
        std::memcpy(copy, key, size);
    return copy;
}

unichar* CopyStringText(const unichar* text)
{
    if (text == nullptr)
        return nullptr;
    size_t units = 0;
    while (text[units] != 0)
        ++units;
    unichar* copy = static_cast<unichar*>(MemAlloc(sizeof(unichar) * (units + 1)));
    if (copy != nullptr)
        std::memcpy(copy, text, sizeof(unichar) * (units + 1));
    return copy;
}

void FreeStringEntry(LocalizedStringEntry& entry)
{
    MemFree(entry.Key);
    MemFree(entry.Text);
    entry.Key = nullptr;
    entry.Text = nullptr;
    FreeVariants(entry);
}

LocalizedStringTable::~LocalizedStringTable()
{
    for (LocalizedStringEntry& entry : m_map)
        FreeStringEntry(entry);
}

const unichar* LocalizedStringTable::GetVariant(const char* key, u32 primary, u32 secondary)
{
    const i32 index = m_map.Find(key);
    if (index < 0)
        return nullptr;
    LocalizedStringEntry& entry = m_map[index];
    if (entry.Text == nullptr)
        return nullptr;
    if (primary >= kFormNone && secondary >= kFormNone)
        return entry.Text;
    const u32 p = SelectorSlot(primary);
    const u32 s = SelectorSlot(secondary);
    unichar*& variant = entry.Variants[p][s];
    // A null slot means not resolved yet, so a null result is tried again on the next call.
    // Feminine with none fills Variants[1][0].
    if (variant == nullptr)
        variant = ResolveFormTags(entry.Text, p, s);
    return variant;
}

const unichar* const* LocalizedStringTable::GetTextSlot(const char* key) const
{
    // Static, because its address is handed out and must outlive the call.
    static const unichar* const s_missing = nullptr;
    const i32 index = m_map.Find(key);
    return index >= 0 ? &m_map[index].Text : &s_missing;
}

bool LocalizedStringTable::Insert(const LocalizedStringEntry& entry)
{
    return m_map.Insert(entry);
}

bool LocalizedStringTable::Remove(const char* key)
{
    LocalizedStringEntry removed;
    if (!m_map.Remove(key, &removed))
        return false;
    // The map has only unlinked the entry and passed its pointers to this local, which has no
    // destructor to free them.
    FreeStringEntry(removed);
    return true;
}

void LocalizedStringTable::SetString(const char* key, const unichar* text)
{
    if (key == nullptr)
        return;
    if (text == nullptr)
    {
        Remove(key);
        return;
    }
    // Copied before anything is freed, so running out of memory keeps the old text, and `text` may
    // be the entry's own current text.
    unichar* copy = text[0] != 0 ? CopyStringText(text) : nullptr;
    if (text[0] != 0 && copy == nullptr)
        return;
    const i32 index = m_map.Find(key);
    if (index >= 0)
    {
        ReplaceText(index, copy);
        return;
    }
    LocalizedStringEntry entry;
    entry.Key = key[0] != 0 ? CopyStringKey(key) : nullptr;
    entry.Text = copy;
    // Insert takes ownership only when it succeeds; otherwise both copies still belong here.
    if ((key[0] != 0 && entry.Key == nullptr) || !Insert(entry))
        FreeStringEntry(entry);
}

void LocalizedStringTable::ReplaceText(i32 index, unichar* text)
{
    LocalizedStringEntry& entry = m_map[index];
    MemFree(entry.Text);
    entry.Text = text;
    // The variants were resolved from the old text, and GetVariant would go on returning them.
    FreeVariants(entry);
}

void LocalizedStringTable::MarkUsedCharacters(UsedCharacterTable& table) const
{
    for (const LocalizedStringEntry& entry : m_map)
        table.MarkText(entry.Text);
}
