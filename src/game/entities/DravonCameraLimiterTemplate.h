#pragma once
#include "resources/templates/EntityTemplate.h"

// The template of camera limiters (kind 776, a plain entity kind). It adds
// nothing to the entity template: its "Static bounding box" (the unit cube
// from -1 to 1 by default) becomes each limiter's local box. Loaded and
// owned by the template manager. Main thread.
class DravonCameraLimiterTemplate : public RTTIReflected<DravonCameraLimiterTemplate, EntityTemplate>
{
public:
    static constexpr const char* kRTTIClassName = "DravonCameraLimiterTemplate";
    static void RegisterRTTI(RTTIClassBuilder<DravonCameraLimiterTemplate>&) {}

    DravonCameraLimiterTemplate();
    ~DravonCameraLimiterTemplate() override = default;
    DravonCameraLimiterTemplate(const DravonCameraLimiterTemplate&) = delete;
    DravonCameraLimiterTemplate& operator=(const DravonCameraLimiterTemplate&) = delete;

    const char* GetTemplateClassName() const override { return kRTTIClassName; }
    // A new DravonCameraLimiterEntity.
    Entity* CreateEntity() override;
    const char* GetEntityClassName() const override { return "DravonCameraLimiterEntity"; }
};
