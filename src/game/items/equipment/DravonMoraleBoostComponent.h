#pragma once
#include "core/names/NameString.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonComponentConfig.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

// Equipment that lifts the shelter's mood: the change of every dweller's
// "Depressed" parameter at each day's beginning, and the comfort it adds to
// the shelter under its comfort class.
class DravonMoraleBoostComponentConfig
    : public RTTIReflected<DravonMoraleBoostComponentConfig, DravonComponentConfig>
{
public:
    static constexpr const char* kRTTIClassName = "DravonMoraleBoostComponentConfig";
    static void RegisterRTTI(RTTIClassBuilder<DravonMoraleBoostComponentConfig>& builder);

    const char* GetClassName() const override { return kRTTIClassName; }
    // A DravonMoraleBoostComponent pointing at this configuration.
    DravonComponent* CreateComponent(i32 variant) override;

    float m_depressionChangeOnDayBegin = 0.0f;
    float m_comfortModifier = 0.0f;
    NameString m_comfortClass;
};

// The morale booster's component; it keeps no state of its own.
class DravonMoraleBoostComponent : public RTTIReflected<DravonMoraleBoostComponent, DravonComponent>
{
public:
    static constexpr const char* kRTTIClassName = "DravonMoraleBoostComponent";
    static constexpr bool kRTTICreatable = false;
    static void RegisterRTTI(RTTIClassBuilder<DravonMoraleBoostComponent>&) {}

    explicit DravonMoraleBoostComponent(DravonMoraleBoostComponentConfig* config);
};
