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

StringReplacementEntry* StringReplacementContainer::FindOrAdd(const NameString& name)
{
    for (StringReplacementEntry& entry : m_entries)
    {
        if (entry.Name == name)
            return &entry;
    }
    const i32 index = m_entries.Grow(1, false);
    if (index < 0)
        return nullptr;
    m_entries[index].Name = name;
    return &m_entries[index];
}

void StringReplacementContainer::SetNarrow(const NameString& name, const char* value)
{
    if (name.IsEmpty())
        return;
    if (StringReplacementEntry* entry = FindOrAdd(name))
    {
        entry->NarrowValue.Set(value);
        entry->WideValue.Free();
    }
}

void StringReplacementContainer::SetWide(const NameString& name, const unichar* value)
{
    if (name.IsEmpty())
        return;
    if (StringReplacementEntry* entry = FindOrAdd(name))
        *entry = StringReplacementEntry(name, value);
}

void StringReplacementContainer::Remove(const NameString& name)
{
    for (i32 i = 0; i < m_entries.CurrentSize; ++i)
    {
        if (m_entries[i].Name == name)
        {
            m_entries.RemoveAt(i);
            return;
        }
    }
}

const StringReplacementEntry* StringReplacementContainer::Find(const char* name, u32 length) const
{
    for (const StringReplacementEntry& entry : m_entries)
    {
        if (entry.Name.GetLength() == length && std::memcmp(entry.Name.GetText(), name, length) == 0)
            return &entry;
    }
    return nullptr;
}
