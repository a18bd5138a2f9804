/*
 * Defines the special members where DravonLocationStateInfo is a complete type, because destroying
 * the vector of unique_ptr needs its full definition.
 */
#include "game/ui/editors/DravonLocationSelectorEntry.h"

#include "game/shelter/DravonLocationStateInfo.h"

DravonLocationSelectorEntry::DravonLocationSelectorEntry() = default;
DravonLocationSelectorEntry::~DravonLocationSelectorEntry() = default;
DravonLocationSelectorEntry::DravonLocationSelectorEntry(DravonLocationSelectorEntry&&) noexcept = default;
DravonLocationSelectorEntry&
DravonLocationSelectorEntry::operator=(DravonLocationSelectorEntry&&) noexcept = default;

const DravonLocationStateInfo* DravonLocationSelectorEntry::GetVersion(i32 index) const
{
    // The lower bound is tested first, so -1 never reaches the cast to size_t.
    return index >= 0 && index < GetVersionCount() ? m_versions[static_cast<size_t>(index)].get() : nullptr;
}
