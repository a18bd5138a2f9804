#pragma once
#include "scene/entities/Entity.h"

// A box that bounds the game camera: its local bounding box under its world
// matrix, so placing and scaling the entity places and sizes the box. The
// running scene reads the box once, when it registers the entity
// (DravonScene::GetCameraLimitBox); moving the limiter afterwards changes
// nothing. Main thread.
class DravonCameraLimiterEntity : public RTTIReflected<DravonCameraLimiterEntity, Entity>
{
public:
    static constexpr const char* kRTTIClassName = "DravonCameraLimiterEntity";
    static void RegisterRTTI(RTTIClassBuilder<DravonCameraLimiterEntity>& builder);

    // Drawn after the main entity pass (ENTITYFLAG_POSTFSE, on this entity
    // only), of the camera limiter's kind from the start.
    DravonCameraLimiterEntity();
    ~DravonCameraLimiterEntity() override = default;
    DravonCameraLimiterEntity(const DravonCameraLimiterEntity&) = delete;
    DravonCameraLimiterEntity& operator=(const DravonCameraLimiterEntity&) = delete;

    // "Enabled": kept with the scene; nothing reads it yet.
    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }

private:
    bool m_enabled = true;
};
