#pragma once
#include "core/containers/Dynarray.h"
#include "core/containers/SingleThreadedRefCounted.h"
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

// The shared body of a replacement container (the handle lives with the text
// services): the named values in the order they were first set. Names are
// unique. Main thread only, like its handles.
class StringReplacementContainerInternals : public SingleThreadedRefCountedObjectInternals
{
public:
    // Sets the entry of that name to `entry`'s name and values (a copy of the
    // wide value), or appends a copy when no entry has the name yet.
    void Set(const StringReplacementEntry& entry);
    // Empties every entry (name and both values) keeping the array's storage;
    // the count becomes 0.
    void Clear();

    // The entry whose name is exactly `name` (`length` bytes), or null.
    const StringReplacementEntry* Find(const char* name, u32 length) const;
    const DynarraySafe<StringReplacementEntry>& GetEntries() const { return m_entries; }

private:
    DynarraySafe<StringReplacementEntry> m_entries;
};

// The entry of `entries` whose name is exactly `name` (`length` bytes), or null.
const StringReplacementEntry* FindReplacement(const DynarraySafe<StringReplacementEntry>& entries,
                                              const char* name, u32 length);
