#pragma once
#include "core/names/NameString.h"
#include "platform/Types.h"

#include <memory>
#include <vector>

class DravonLocationStateInfo;

// One location row of the location selector: a location of the configured
// pack with every version the pack lists for it, in pack order, and which
// of them the player chose (-1: the location is not chosen). The row owns
// its version objects: destroying the row deletes them.
struct DravonLocationSelectorEntry
{
    DravonLocationSelectorEntry();
    ~DravonLocationSelectorEntry();
    DravonLocationSelectorEntry(DravonLocationSelectorEntry&&) noexcept;
    DravonLocationSelectorEntry& operator=(DravonLocationSelectorEntry&&) noexcept;
    DravonLocationSelectorEntry(const DravonLocationSelectorEntry&) = delete;
    DravonLocationSelectorEntry& operator=(const DravonLocationSelectorEntry&) = delete;

    i32 GetVersionCount() const { return static_cast<i32>(m_versions.size()); }
    // The version at `index`, or null outside the list.
    const DravonLocationStateInfo* GetVersion(i32 index) const;
    bool IsChosen() const { return m_chosenVersion >= 0 && m_chosenVersion < GetVersionCount(); }

    // String key of the location's name, from its first version.
    NameString m_displayNameKey;
    // The pack entries' Name.
    NameString m_locationName;
    i32 m_chosenVersion = -1;
    std::vector<std::unique_ptr<DravonLocationStateInfo>> m_versions;
    // The row's index in the selector's list: the user value of its pin.
    i32 m_ownIndex = -1;
};
