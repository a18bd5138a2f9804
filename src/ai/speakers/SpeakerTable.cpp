/*
 * Keeps name and value texts sorted by name without regard to case and converts the values when
 * they are read. Set and SetLent both end in Store, which finds the place and either copies the
 * texts or keeps the caller's pointers; flags in the entry record which, so that only copies are
 * freed. Reads by name go through Find, and some of them log a null value on the way. Store and
 * Clear raise a revision, which shows whether a recorded lent fill is still intact.
 */
#include "ai/speakers/SpeakerTable.h"

#include "core/log/GameConsole.h"
#include "core/memory/Memory.h"
#include "reflection/NameCompare.h"

#include <cstdlib>
#include <cstring>

namespace
{
bool SameText(const char* a, const char* b)
{
    return std::strcmp(a != nullptr ? a : "", b != nullptr ? b : "") == 0;
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Decimal integer at the start of `text`, wrapping on overflow.
i32 ParseLeadingInt(const char* text)
{
    while (IsBlank(*text))
        ++text;
    bool negative = false;
    if (*text == '+' || *text == '-')
        negative = *text++ == '-';
    // Unsigned arithmetic gives the wrap a defined result: "4294967297" reads as 1. " -12x" reads
    // as -12, since the x ends the digits.
    u32 magnitude = 0;
    while (*text >= '0' && *text <= '9')
        magnitude = magnitude * 10u + static_cast<u32>(*text++ - '0');
    return static_cast<i32>(negative ? 0u - magnitude : magnitude);
}
const char* NullIfEmpty(const char* text)
{
    return text != nullptr && text[0] != 0 ? text : nullptr;
}

void FreeName(SpeakerTable::Entry& entry)
{
    if (entry.ownsName)
        MemFree(const_cast<char*>(entry.name));
    entry.name = nullptr;
    entry.ownsName = false;
}

void FreeValue(SpeakerTable::Entry& entry)
{
    if (entry.ownsValue)
        MemFree(const_cast<char*>(entry.value));
    entry.value = nullptr;
    entry.ownsValue = false;
}
} // namespace

SpeakerTable::~SpeakerTable()
{
    Clear();
    m_entries.Free();
}

i32 SpeakerTable::Find(const char* name) const
{
    // First entry not below the name.
    i32 lo = 0;
    i32 hi = m_entries.Size();
    while (lo < hi)
    {
        const i32 mid = (lo + hi) / 2;
        if (CompareNamesNoCase(m_entries[mid].name, name) < 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    if (lo < m_entries.Size() && CompareNamesNoCase(m_entries[lo].name, name) == 0)
        return lo;
    return -1;
}

void SpeakerTable::Set(const char* name, const char* value)
{
    Store(name, value, true);
}

void SpeakerTable::SetLent(const char* name, const char* value)
{
    Store(name, value, false);
}

void SpeakerTable::Store(const char* name, const char* value, bool copy)
{
    ++m_revision;
    // After every entry not above the name, so equal names keep their order.
    i32 lo = 0;
    i32 hi = m_entries.Size();
    // A scope's table is filled in its speakers' order, often already sorted:
    // a name not below the last entry goes at the end without a search.
    if (hi > 0 && CompareNamesNoCase(name, m_entries[hi - 1].name) >= 0)
        lo = hi;
    // Ends just past the names equal to this one ignoring case: with a, b, c stored, a new B gives
    // 2. The exact comparison with b below then fails, so B becomes an entry of its own between b
    // and c.
    while (lo < hi)
    {
        const i32 mid = (lo + hi) / 2;
        if (CompareNamesNoCase(name, m_entries[mid].name) < 0)
            hi = mid;
        else
            lo = mid + 1;
    }
    const char* storedValue = NullIfEmpty(value);
    m_ownsTexts = m_ownsTexts || copy;
    // The copy is made before the old value is freed, so a failed allocation leaves the entry as
    // it was.
    if (copy && storedValue != nullptr)
    {
        storedValue = MemCopyText(storedValue);
        if (storedValue == nullptr)
            return;
    }
    if (lo > 0 && SameText(m_entries[lo - 1].name, name))
    {
        Entry& entry = m_entries[lo - 1];
        FreeValue(entry);
        entry.value = storedValue;
        entry.ownsValue = copy && storedValue != nullptr;
        return;
    }
    Entry entry{NullIfEmpty(name), storedValue, false, copy && storedValue != nullptr};
    if (copy && entry.name != nullptr)
    {
        entry.name = MemCopyText(entry.name);
        entry.ownsName = entry.name != nullptr;
    }
    // A null entry.name is a failure only if the name had text, since NullIfEmpty turns an empty
    // one into null. On failure the copies are released here because no stored entry took them
    // over.
    if ((name != nullptr && name[0] != 0 && entry.name == nullptr) || m_entries.InsertAt(entry, lo) < 0)
    {
        FreeName(entry);
        FreeValue(entry);
    }
}

void SpeakerTable::Clear()
{
    ++m_revision;
    // Lent texts need no freeing, so a table filled by SetLent alone is emptied without a walk
    // over its entries.
    if (m_ownsTexts)
    {
        for (Entry& entry : m_entries)
        {
            FreeName(entry);
            FreeValue(entry);
        }
        m_ownsTexts = false;
    }
    m_entries.SetSize(0);
}

void SpeakerTable::NoteLentFill(const char* const* texts, i32 count)
{
    // The old record is forgotten first, so a fill of 17 texts leaves the count at -1, which
    // matches no real count.
    m_lentFillCount = -1;
    if (count < 0 || count > kMaxLentFillTexts)
        return;
    for (i32 i = 0; i < count; ++i)
        m_lentFillTexts[i] = texts[i];
    m_lentFillCount = count;
    // If Clear and two SetLent calls raise the revision from 4 to 7, 7 is noted here; one more Set
    // makes it 8 and the record no longer counts as intact.
    m_lentFillRevision = m_revision;
}

const char* SpeakerTable::FindValue(const char* name, bool& found) const
{
    const i32 index = Find(name);
    found = index != -1;
    return found ? m_entries[index].value : nullptr;
}

const char* SpeakerTable::ValueForRead(const char* name, bool& found) const
{
    const char* value = FindValue(name, found);
    if (found && value == nullptr)
        GameConsole::PrintErrorMessage(kChannelDebuggerLink, "Speaker: \"%s\" has NULL value",
                                       name != nullptr ? name : "");
    return value;
}

const char* SpeakerTable::GetValueText(const char* name) const
{
    bool found = false;
    return FindValue(name, found);
}

i32 SpeakerTable::GetInt(const char* name) const
{
    bool found = false;
    const char* value = ValueForRead(name, found);
    return value != nullptr ? ParseLeadingInt(value) : 0;
}

float SpeakerTable::GetFloat(const char* name) const
{
    bool found = false;
    const char* value = ValueForRead(name, found);
    return value != nullptr ? static_cast<float>(std::strtod(value, nullptr)) : 0.0f;
}

bool SpeakerTable::GetBool(const char* name) const
{
    bool found = false;
    const char* value = ValueForRead(name, found);
    return value != nullptr && (std::strcmp(value, "1") == 0 || std::strcmp(value, "true") == 0);
}

i32 SpeakerTable::GetChoiceIndex(const char* name, const char* const* choices, i32 choiceCount) const
{
    bool found = false;
    const char* value = FindValue(name, found);
    for (i32 i = 0; i < choiceCount; ++i)
    {
        // An absent name or a null value equals an empty choice here. The 0 returned after the
        // loop can't be told from a match on the first choice.
        if (SameText(choices[i], value))
            return i;
    }
    return 0;
}

void SpeakerTable::GetList(const char* name, DynarraySafe<NameString>& pieces) const
{
    pieces.SetSize(0);
    bool found = false;
    const char* value = FindValue(name, found);
    const char* text = value != nullptr ? value : "";
    for (;;)
    {
        const char* comma = std::strchr(text, ',');
        const u32 length = static_cast<u32>(comma != nullptr ? comma - text : std::strlen(text));
        NameString piece;
        piece.Set(text, length);
        // The piece after the last comma is added before leaving, so "a,,b" gives a, an empty
        // piece and b. A failed Add ends the split with the pieces gathered so far.
        if (pieces.Add(piece) < 0 || comma == nullptr)
            return;
        text = comma + 1;
    }
}
