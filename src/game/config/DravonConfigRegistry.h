#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "platform/Types.h"

#include <array>

class DistributionFileList;
class DravonConfigBase;
class RTTIPolyBaseClass;

// One entry of the data-table lists that tools read: the object that holds
// the table, its display name, its file name without extension and its
// folder ("Common/" for every configuration).
struct DravonDataTableInfo
{
    RTTIPolyBaseClass* object = nullptr;
    const char* displayName = nullptr;
    const char* fileName = nullptr;
    const char* folder = nullptr;
};

inline constexpr u32 kConfigurationCount = 29;
inline constexpr u32 kListedConfigurationCount = 24;
// The localisation strings, the 29 configurations, the sound table.
inline constexpr u32 kDataTableCount = kConfigurationCount + 2;

// The 29 configuration singletons in their fixed order: the load order, the
// reset order and the order of every report. Index 0 is the main parameters,
// 28 the broadcast radio.
const std::array<DravonConfigBase*, kConfigurationCount>& GetConfigurationTable();
// The reduced list that ListDataTables offers: the table without the custom
// content, items, comments, graphics and add-on configurations, with the
// heritage configuration moved to the end.
const std::array<DravonConfigBase*, kListedConfigurationCount>& GetListedConfigurationTable();

// The game's configuration table as the game delegate offers it: loading,
// emptying and the data-table lists. Main thread only.
class DravonConfigRegistry
{
public:
    // Loads the whole table: each configuration's Load in table order
    // (results not looked at); the sound table; the main parameters handed to
    // scripts again as "gDravonMainParams"; the dialogues (read from
    // "Dialogues.bin" in a final build, else rebuilt from the string tree);
    // the ambient sound-group player's music channel (6) and effects channels
    // (0 to 3) set to the user's volumes without fading. The flag has no
    // effect.
    void LoadConfigurations(bool flag);
    // Reset of each configuration, in table order.
    void ClearConfigurations();

    // The resource reports, each configuration's operation in table order.
    void ReleaseResources(const char* packageName, DistributionFileList* resources);
    void CollectResourceNames(u32 kind, DynarraySafe<NameString>& names);
    void CollectMoreResourceNames(u32 kind, DynarraySafe<NameString>& names);

    // Appends the localisation entry, one entry per configuration with a
    // display name, and the sound-table entry to this registry's own list,
    // which is never emptied; then, when `reload`, runs LoadConfigurations.
    // Returns the list.
    const Dynarray<DravonDataTableInfo>& GetDataTables(bool reload);
    // Index 0: the localisation entry (nothing read). 1 to 29: configuration
    // index - 1, which is loaded again (one without a display name is not,
    // and its entry has a null display name). 30: the sound-table entry, the
    // sound table read again. Any other index: an entry of four nulls,
    // nothing read.
    DravonDataTableInfo GetDataTable(u32 index);
    // Appends the localisation entry, the 24 listed configurations and the
    // sound-table entry to `list`. Nothing is read.
    void ListDataTables(Dynarray<DravonDataTableInfo>& list) const;

private:
    Dynarray<DravonDataTableInfo> m_dataTables;
};
