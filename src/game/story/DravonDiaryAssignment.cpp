#include "game/story/DravonDiary.h"

#include "core/log/GameConsole.h"
#include "reflection/RTTIClass.h"

#include <utility>

namespace DravonDiaryAssignment
{
// The class an entry says it is, for the log.
const char* EntryClassName(const DravonDiaryEntry& entry)
{
    const RTTIClass* record = entry.GetRTTIClass();
    return record != nullptr ? record->GetClassName() : entry.GetClassName();
}
} // namespace DravonDiaryAssignment

DravonDiary& DravonDiary::operator=(const DravonDiary& other)
{
    if (this == &other)
        return *this;

    // Entries: the source keeps its own; this diary gets clones of them and
    // deletes the ones it held, once the new list is complete. An entry the
    // factory cannot make is left out; the rest of the copy goes on.
    DynarrayOfPointers<DravonDiaryEntry> clones;
    clones.SetCapacity(other.m_entries.Size());
    for (const DravonDiaryEntry* entry : other.m_entries)
    {
        if (entry == nullptr)
            continue;
        DravonDiaryEntry* clone = entry->Clone();
        if (clone == nullptr)
        {
            GameConsole::PrintErrorMessage(2,
                                           "Diary copy: an entry of class %s cannot be made; it is left out",
                                           DravonDiaryAssignment::EntryClassName(*entry));
            continue;
        }
        if (clones.Add(clone) < 0)
            delete clone;
    }
    m_entries = std::move(clones);

    m_characters.Assign(other.m_characters);
    m_reservedValue = other.m_reservedValue;
    return *this;
}
