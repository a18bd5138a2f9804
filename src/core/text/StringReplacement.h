#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"

// One named replacement for "^name^" placeholders. The wide value is used when
// it is not empty, else the narrow value. A wide value is kept
// zero-terminated, so an entry for the empty text still has a non-empty wide
// value (just the terminator).
struct StringReplacementEntry
{
    NameString Name;
    NameString NarrowValue;
    Dynarray<unichar> WideValue;

    StringReplacementEntry() = default;
    // An entry with a narrow value.
    StringReplacementEntry(const NameString& name, const NameString& narrowValue);
    // An entry with a wide value: the text's units and one zero unit.
    StringReplacementEntry(const NameString& name, const unichar* wideText);

    StringReplacementEntry(StringReplacementEntry&&) noexcept = default;
    StringReplacementEntry& operator=(StringReplacementEntry&&) noexcept = default;
    StringReplacementEntry(const StringReplacementEntry& other) { *this = other; }
    StringReplacementEntry& operator=(const StringReplacementEntry& other);

    bool operator==(const StringReplacementEntry& other) const { return Name == other.Name; }
};

// A list of named replacements (the game's global text replacements among
// them). Names are unique: setting a name again replaces its value. One
// thread at a time.
class StringReplacementContainer
{
public:
    void SetNarrow(const NameString& name, const char* value);
    void SetWide(const NameString& name, const unichar* value);
    void Remove(const NameString& name);
    void Clear() { m_entries.Free(); }

    i32 GetCount() const { return m_entries.CurrentSize; }
    const StringReplacementEntry& GetEntry(i32 index) const { return m_entries[index]; }
    // The entry whose name is exactly `name` (`length` bytes), or null.
    const StringReplacementEntry* Find(const char* name, u32 length) const;

private:
    StringReplacementEntry* FindOrAdd(const NameString& name);

    DynarraySafe<StringReplacementEntry> m_entries;
};
