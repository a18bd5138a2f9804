#pragma once
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonComponentConfig.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"
#include "reflection/SimpleGUID.h"

// An adult who can look after a child: the factor on the interaction points
// he collects with a child.
class DravonChildProtectorComponentConfig
    : public RTTIReflected<DravonChildProtectorComponentConfig, DravonComponentConfig>
{
public:
    static constexpr const char* kRTTIClassName = "DravonChildProtectorComponentConfig";
    static void RegisterRTTI(RTTIClassBuilder<DravonChildProtectorComponentConfig>& builder);

    const char* GetClassName() const override { return kRTTIClassName; }
    // A DravonChildProtectorComponent pointing at this configuration.
    DravonComponent* CreateComponent(i32 variant) override;

    float m_childInteractionPointsMultiplier = 1.0f;
};

// The protector's side of the relation. It answers
// DRAVON_EVENT_GETCHILDPROTECTORDATA (the payload is one float: the
// multiplier), DRAVON_EVENT_GETCHILD (copies the child's GUID out, the null
// GUID when he protects none) and DRAVON_EVENT_SETCHILD (stores the GUID the
// child sends when it takes him as protector). The child's GUID is saved
// with the entity. Main thread only.
class DravonChildProtectorComponent : public RTTIReflected<DravonChildProtectorComponent, DravonComponent>
{
public:
    static constexpr const char* kRTTIClassName = "DravonChildProtectorComponent";
    static constexpr bool kRTTICreatable = false;
    static void RegisterRTTI(RTTIClassBuilder<DravonChildProtectorComponent>& builder);

    explicit DravonChildProtectorComponent(DravonChildProtectorComponentConfig* config);

    void HandleGameEvent(DravonComponentHost& host, i32 eventId, void* payload, void* result) override;

    SimpleGUID m_currentChildGUID;

private:
    DravonChildProtectorComponentConfig* m_protectorConfig;
};
