#pragma once
#include "core/names/NameString.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonComponentConfig.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

// A toy: how a child plays with it. The component hands these values to the
// script of the toy's item action tagged "ChildPlay" when it is added.
class DravonChildPlayComponentConfig
    : public RTTIReflected<DravonChildPlayComponentConfig, DravonComponentConfig>
{
public:
    static constexpr const char* kRTTIClassName = "DravonChildPlayComponentConfig";
    static void RegisterRTTI(RTTIClassBuilder<DravonChildPlayComponentConfig>& builder);

    const char* GetClassName() const override { return kRTTIClassName; }
    // A DravonChildPlayComponent pointing at this configuration.
    DravonComponent* CreateComponent(i32 variant) override;

    // Animation tag the playing child carries.
    NameString m_childAnimationTag;
    // The toy's animation while played with, and at rest.
    NameString m_itemAnimationName;
    NameString m_idleItemAnimationName;
    // Seconds of one play.
    float m_duration = 10.0f;
    bool m_visibleIcon = false;
    bool m_onlyOncePerDay = false;
    bool m_enableAfterNightWithChild = false;
};

// The toy's component; it keeps no state of its own and is driven by its
// script class (the configuration's "LuaClassName"). When it is added to an
// item it configures the item's first action tagged "ChildPlay" through the
// action's script: "SetAnimations" (child tag, item animation, duration,
// idle item animation), the action's visible-in-context-menu flag,
// "SetOnlyOncePerDay", "SetEnableAfterNightWithChild", in that order. An
// item without such an action is left alone. Main thread only.
class DravonChildPlayComponent : public RTTIReflected<DravonChildPlayComponent, DravonComponent>
{
public:
    static constexpr const char* kRTTIClassName = "DravonChildPlayComponent";
    static constexpr bool kRTTICreatable = false;
    static void RegisterRTTI(RTTIClassBuilder<DravonChildPlayComponent>&) {}

    explicit DravonChildPlayComponent(DravonChildPlayComponentConfig* config);

    void OnAddToHost(DravonComponentHost& host) override;

private:
    DravonChildPlayComponentConfig* m_playConfig;
};
