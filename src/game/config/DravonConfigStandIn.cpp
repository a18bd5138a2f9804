#include "game/config/DravonConfigStandIn.h"

namespace
{
// Records hold plain pointers to the configurations and own nothing.
Dynarray<ConfigRequestRecord> g_standInRequests;
} // namespace

const Dynarray<ConfigRequestRecord>& GetConfigStandInRequests()
{
    return g_standInRequests;
}

void ClearConfigStandInRequests()
{
    g_standInRequests.Clear();
}

void DravonConfigStandIn::Remember(ConfigRequest request) const
{
    ConfigRequestRecord record;
    record.config = this;
    record.request = request;
    g_standInRequests.Add(record);
}

// The request is recorded before the read, so it appears even when the file is missing or refused.
bool DravonConfigStandIn::Load()
{
    Remember(ConfigRequest::Load);
    return DravonConfigBase::Load();
}

void DravonConfigStandIn::Reset()
{
    Remember(ConfigRequest::Reset);
}

void DravonConfigStandIn::ReleaseResources(const char* packageName, DistributionFileList* resources)
{
    (void)packageName;
    (void)resources;
    Remember(ConfigRequest::ReleaseResources);
}

void DravonConfigStandIn::CollectResourceNames(u32 kind, DynarraySafe<NameString>& names)
{
    (void)kind;
    (void)names;
    Remember(ConfigRequest::CollectResourceNames);
}

void DravonConfigStandIn::CollectMoreResourceNames(u32 kind, DynarraySafe<NameString>& names)
{
    (void)kind;
    (void)names;
    Remember(ConfigRequest::CollectMoreResourceNames);
}
