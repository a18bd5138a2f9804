#include "game/story/entries/DravonDiaryEntry.h"

#include "game/content/DravonRecordCopy.h"

DravonDiaryEntry* DravonDiaryEntry::Clone() const
{
    // Exactly this class, made by the class factory, with every member of
    // every level copied through the class record's solid form: each kind's
    // own members travel without a copy operator per kind.
    DravonDiaryEntry* clone = CopyDravonPolyObject(*this);
    if (clone == nullptr)
        return nullptr;
    // Configuration data is shared, never owned by an entry.
    clone->m_configEntry = m_configEntry;
    return clone;
}
