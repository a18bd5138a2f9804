#pragma once
#include "scene/FlagEntity.h"

// The game's waypoint flag: a node of a graph of connected flags, exactly
// as the engine's flag with its connections. Made by DravonFlagTemplate,
// whose kind tells patrol code which flags to walk. Main thread.
class DravonFlagEntity : public RTTIReflected<DravonFlagEntity, FlagEntity>
{
public:
    static constexpr const char* kRTTIClassName = "DravonFlagEntity";
    static void RegisterRTTI(RTTIClassBuilder<DravonFlagEntity>&) {}

    DravonFlagEntity() = default;
    ~DravonFlagEntity() override = default;
    DravonFlagEntity(const DravonFlagEntity&) = delete;
    DravonFlagEntity& operator=(const DravonFlagEntity&) = delete;
};
