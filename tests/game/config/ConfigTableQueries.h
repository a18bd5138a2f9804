#pragma once
#include "game/config/DravonConfigRegistry.h"
#include "game/config/DravonConfigStandIn.h"

#include <vector>

// What the game's tests ask of the configuration table and of the requests
// its stand-ins remember.
namespace configtest
{
// Index of `config` in the configuration table, or -1.
inline int TableIndex(const DravonConfigBase* config)
{
    const auto& table = GetConfigurationTable();
    for (u32 i = 0; i < table.size(); ++i)
    {
        if (table[i] == config)
            return static_cast<int>(i);
    }
    return -1;
}

// The table indexes of the stand-ins asked `request`, in the order asked.
inline std::vector<int> AskedInOrder(ConfigRequest request)
{
    std::vector<int> indexes;
    const Dynarray<ConfigRequestRecord>& requests = GetConfigStandInRequests();
    for (i32 i = 0; i < requests.Size(); ++i)
    {
        if (requests[i].request == request)
            indexes.push_back(TableIndex(requests[i].config));
    }
    return indexes;
}

// The table indexes of every stand-in (every configuration that does not
// read its keys yet), in table order.
inline std::vector<int> StandInIndexes()
{
    std::vector<int> indexes;
    for (int i = 0; i < static_cast<int>(kConfigurationCount); ++i)
    {
        if (dynamic_cast<DravonConfigStandIn*>(GetConfigurationTable()[i]) != nullptr)
            indexes.push_back(i);
    }
    return indexes;
}
} // namespace configtest
