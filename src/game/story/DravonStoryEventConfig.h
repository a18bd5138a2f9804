#pragma once
#include "game/config/DravonConfigStandIn.h"

// The story's event groups and the events that show a message on the HUD.
// The game does not read its keys yet: the table loads, resets and reports
// it in its order like every other configuration.
class DravonStoryEventConfig : public RTTIReflected<DravonStoryEventConfig, DravonConfigStandIn>
{
public:
    static constexpr const char* kRTTIClassName = "DravonStoryEventConfig";
    static constexpr const char* kRTTIRecordBaseName = kRootBaseClassName;
    // A file is read into a fresh object first, so the class is created by
    // name.
    static constexpr bool kRTTICreatable = true;
    static void RegisterRTTI(RTTIClassBuilder<DravonStoryEventConfig>& builder) { (void)builder; }

    const char* GetFileName() const override { return "StoryEventConfig"; }
    const char* GetDisplayName() const override { return "Events Config"; }
};

// The game's one DravonStoryEventConfig, built before main and destroyed at exit.
DravonStoryEventConfig& GetDravonStoryEventConfig();
