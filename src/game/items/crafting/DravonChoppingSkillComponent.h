#pragma once
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonComponentConfig.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

// A character's chopping skill: the factor applied to the resources an
// object chopped by this character gives (1.0: the plain amount).
class DravonChoppingSkillComponentConfig
    : public RTTIReflected<DravonChoppingSkillComponentConfig, DravonComponentConfig>
{
public:
    static constexpr const char* kRTTIClassName = "DravonChoppingSkillComponentConfig";
    static void RegisterRTTI(RTTIClassBuilder<DravonChoppingSkillComponentConfig>& builder);

    const char* GetClassName() const override { return kRTTIClassName; }
    // A DravonChoppingSkillComponent pointing at this configuration.
    DravonComponent* CreateComponent(i32 variant) override;

    float m_choppingMultiplier = 1.0f;
};

// Answers DRAVON_EVENT_GETCHOPPINGSKILLMUL (a float payload) with the
// configuration's ChoppingMultiplier. Main thread only.
class DravonChoppingSkillComponent : public RTTIReflected<DravonChoppingSkillComponent, DravonComponent>
{
public:
    static constexpr const char* kRTTIClassName = "DravonChoppingSkillComponent";
    static constexpr bool kRTTICreatable = false;
    static void RegisterRTTI(RTTIClassBuilder<DravonChoppingSkillComponent>&) {}

    // `config` may be null: a multiplier of 1.0 then.
    explicit DravonChoppingSkillComponent(DravonChoppingSkillComponentConfig* config);

    void HandleGameEvent(DravonComponentHost& host, i32 eventId, void* payload, void* result) override;
};
