#pragma once
#include "core/names/NameString.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonComponentConfig.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

// One looping animation that the entity's mesh plays from the start.
class DravonAutoAnimationPlayComponentConfig
    : public RTTIReflected<DravonAutoAnimationPlayComponentConfig, DravonComponentConfig>
{
public:
    static constexpr const char* kRTTIClassName = "DravonAutoAnimationPlayComponentConfig";
    static void RegisterRTTI(RTTIClassBuilder<DravonAutoAnimationPlayComponentConfig>& builder);

    DravonAutoAnimationPlayComponentConfig();
    const char* GetClassName() const override { return kRTTIClassName; }
    // A DravonAutoAnimationPlayComponent pointing at this configuration.
    DravonComponent* CreateComponent(i32 variant) override;

    // "Loop" unless the data names another.
    NameString m_animationName;
};

// When attached, starts "AnimationName" on node "root" of its entity's
// collidable child (the first mesh child) with the default start parameters
// plus looping, position drive and rotation drive; an entity without a
// collidable child plays nothing. The animation is started once and never
// stopped by the component. It subscribes to no event.
class DravonAutoAnimationPlayComponent
    : public RTTIReflected<DravonAutoAnimationPlayComponent, DravonComponent>
{
public:
    static constexpr const char* kRTTIClassName = "DravonAutoAnimationPlayComponent";
    static constexpr bool kRTTICreatable = false;
    static void RegisterRTTI(RTTIClassBuilder<DravonAutoAnimationPlayComponent>&) {}

    explicit DravonAutoAnimationPlayComponent(DravonAutoAnimationPlayComponentConfig* config);

    // The base's work, then the animation's start.
    void OnAddToHost(DravonComponentHost& host) override;
};
