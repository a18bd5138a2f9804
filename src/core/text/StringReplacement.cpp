/*
 * Keeps named texts in a plain array and finds them by walking it from the front. Set looks for
 * the name before it appends, which keeps names unique, and lookups from the text code go through
 * FindReplacement on the same array.
 */
#include "core/text/StringReplacement.h"

#include "core/text/TextBuffer.h"

#include <cstring>

StringReplacementEntry::StringReplacementEntry(const NameString& name, const NameString& narrowValue)
    : Name(name), NarrowValue(narrowValue)
{
}

StringReplacementEntry::StringReplacementEntry(const NameString& name, const unichar* wideText) : Name(name)
{
    AppendText(WideValue, wideText);
    // AppendText adds nothing for null or empty text, so this zero is what keeps WideValue from
    // being empty and lets it win over the narrow value.
    WideValue.Add(0);
}

StringReplacementEntry& StringReplacementEntry::operator=(const StringReplacementEntry& other)
{
    if (this != &other)
    {
        Name = other.Name;
        NarrowValue = other.NarrowValue;
        WideValue.Assign(other.WideValue);
    }
    return *this;
}

void StringReplacementContainerInternals::Set(const StringReplacementEntry& entry)
{
    for (StringReplacementEntry& existing : m_entries)
    {
        if (existing.Name == entry.Name)
        {
            // Overwritten in its own slot, so the entry keeps its place in the order.
            existing = entry;
            return;
        }
    }
    m_entries.Add(entry);
}

void StringReplacementContainerInternals::Clear()
{
    // Only the count is reset below, so each entry's contents are emptied by hand first.
    for (StringReplacementEntry& entry : m_entries)
    {
        entry.Name.Clear();
        entry.NarrowValue.Clear();
        entry.WideValue.Clear();
    }
    m_entries.CurrentSize = 0;
}

const StringReplacementEntry* StringReplacementContainerInternals::Find(const char* name, u32 length) const
{
    return FindReplacement(m_entries, name, length);
}

const StringReplacementEntry* FindReplacement(const DynarraySafe<StringReplacementEntry>& entries,
                                              const char* name, u32 length)
{
    for (const StringReplacementEntry& entry : entries)
    {
        // Comparing lengths first keeps memcmp inside the stored name and stops "ab" from matching
        // "abc". Case matters.
        if (entry.Name.GetLength() == length && std::memcmp(entry.Name.GetText(), name, length) == 0)
            return &entry;
    }
    return nullptr;
}
