#pragma once
#include "scene/templates/FlagTemplate.h"

// The template of the game's waypoint flags (kind 772, a flag kind). It
// adds nothing to the engine's flag template: its kind alone marks the
// flags that enemy patrols take as the nodes of their graphs. Loaded and
// owned by the template manager. Main thread.
class DravonFlagTemplate : public RTTIReflected<DravonFlagTemplate, FlagTemplate>
{
public:
    static constexpr const char* kRTTIClassName = "DravonFlagTemplate";
    static void RegisterRTTI(RTTIClassBuilder<DravonFlagTemplate>&) {}

    // The flag template's defaults, under the game's flag kind.
    DravonFlagTemplate();
    ~DravonFlagTemplate() override = default;
    DravonFlagTemplate(const DravonFlagTemplate&) = delete;
    DravonFlagTemplate& operator=(const DravonFlagTemplate&) = delete;

    const char* GetTemplateClassName() const override { return kRTTIClassName; }
    // A new DravonFlagEntity.
    Entity* CreateEntity() override;
    const char* GetEntityClassName() const override { return "DravonFlagEntity"; }
};
