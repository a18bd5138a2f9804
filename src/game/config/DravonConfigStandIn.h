#pragma once
#include "game/config/DravonConfigBase.h"

// A configuration whose keys the game does not read yet: its class record,
// file, display and script class names are in place, so that the table
// loads, resets and reports it in its order, and it remembers what it was
// asked (ConfigStandInRequests) so that tests can see that order. Each is
// replaced by the real configuration when the game reads its keys.
enum class ConfigRequest : u8
{
    Load,
    Reset,
    ReleaseResources,
    CollectResourceNames,
    CollectMoreResourceNames,
};

struct ConfigRequestRecord
{
    const DravonConfigBase* config = nullptr;
    ConfigRequest request = ConfigRequest::Load;
};

// Every request made of a stand-in since the last ClearConfigStandInRequests,
// oldest first.
const Dynarray<ConfigRequestRecord>& GetConfigStandInRequests();
void ClearConfigStandInRequests();

class DravonConfigStandIn : public RTTIReflected<DravonConfigStandIn, DravonConfigBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonConfigStandIn";
    static constexpr bool kRTTICreatable = false;
    static void RegisterRTTI(RTTIClassBuilder<DravonConfigStandIn>& builder) { (void)builder; }

    // Each remembers the request, then does what the base does.
    bool Load() override;
    void Reset() override;
    void ReleaseResources(const char* packageName, DistributionFileList* resources) override;
    void CollectResourceNames(u32 kind, DynarraySafe<NameString>& names) override;
    void CollectMoreResourceNames(u32 kind, DynarraySafe<NameString>& names) override;

protected:
    void Remember(ConfigRequest request) const;
};
