#pragma once
#include "game/entities/DravonComponentConfig.h"
#include "reflection/RTTIRegistration.h"

// How a character sees and hears (DravonSensorComponent). Ranges are in
// metres of the side view's x/z plane, angles in degrees, times in seconds
// of gameplay time.
class DravonSensorConfig : public RTTIReflected<DravonSensorConfig, DravonComponentConfig>
{
public:
    static constexpr const char* kRTTIClassName = "DravonSensorConfig";
    static void RegisterRTTI(RTTIClassBuilder<DravonSensorConfig>& builder);

    const char* GetClassName() const override { return kRTTIClassName; }
    // A DravonSensorComponent bound to this configuration.
    DravonComponent* CreateComponent(i32 variant) override;

    // Candidates are gathered within this radius of the eye.
    float m_sightRange = 20.0f;
    // The same while the character climbs up.
    float m_sightRangeOnLadder = 20.0f;
    // Multiplies every sound's hearing radius.
    float m_hearingMult = 1.0f;
    // A lost target or a sound no longer heard stays listed this long.
    float m_sightRememberTime = 3.0f;
    // Sees all around instead of in front.
    bool m_omnidirectionalSight = false;
    // Full opening of the sight cone; negative: everything in front.
    float m_sightAngle = -1.0f;
    // The cone's apex lies this far behind the eye.
    float m_sightBackOffset = 1.0f;
    // The part of the sight angle that the visible part of a target must
    // span. 0.05 asks 4.5 degrees of a 90-degree cone: the whole height of
    // a grown-up (about 1.8 m, of which the test points cover 90 %) spans
    // that out to the default sight range of 20 m, so a target in full view
    // is seen as far as a character looks, while one showing only a sliver
    // above or below cover must be nearer. Without a cone it asks 0.05
    // degrees, that is any two distinct visible points.
    float m_fractureOfSightAngleToSee = 0.05f;
};
