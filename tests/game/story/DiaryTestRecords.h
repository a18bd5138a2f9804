#pragma once
// The diary's entries of one kind, as tests read them back: a snapshot of
// every entry of the class `Entry` (its derived kinds included), oldest
// first. Take it after the calls it is to show.
#include "game/story/DravonDiary.h"
#include "platform/Types.h"

#include <vector>

namespace diarytest
{
template <class Entry> class EntriesOfKind
{
public:
    EntriesOfKind()
    {
        for (const DravonDiaryEntry* entry : GetDravonDiary().GetEntries())
        {
            if (const auto* kind = dynamic_cast<const Entry*>(entry))
                m_entries.push_back(kind);
        }
    }
    i32 Size() const { return static_cast<i32>(m_entries.size()); }
    bool IsEmpty() const { return m_entries.empty(); }
    const Entry* operator[](i32 index) const { return m_entries.at(static_cast<size_t>(index)); }
    auto begin() const { return m_entries.begin(); }
    auto end() const { return m_entries.end(); }

private:
    std::vector<const Entry*> m_entries;
};

template <class Entry> EntriesOfKind<Entry> EntriesOf()
{
    return EntriesOfKind<Entry>();
}
} // namespace diarytest
