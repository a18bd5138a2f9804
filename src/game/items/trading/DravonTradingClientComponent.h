#pragma once
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonComponentConfig.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

// A dweller's factor on the prices traders ask of it.
class DravonTradingClientComponentConfig
    : public RTTIReflected<DravonTradingClientComponentConfig, DravonComponentConfig>
{
public:
    static constexpr const char* kRTTIClassName = "DravonTradingClientComponentConfig";
    static void RegisterRTTI(RTTIClassBuilder<DravonTradingClientComponentConfig>& builder);

    const char* GetClassName() const override { return kRTTIClassName; }
    // A DravonTradingClientComponent pointing at this configuration.
    DravonComponent* CreateComponent(i32 variant) override;

    float m_priceMultiplier = 1.0f;
};

// Answers DRAVON_EVENT_GETTRADECLIENTDATA (189) with the configuration's
// PriceMultiplier (1.0 without a configuration), written into the float
// result slot of a dispatch with float results, else into the float
// payload. Main thread only.
class DravonTradingClientComponent : public RTTIReflected<DravonTradingClientComponent, DravonComponent>
{
public:
    static constexpr const char* kRTTIClassName = "DravonTradingClientComponent";
    static constexpr bool kRTTICreatable = false;
    static void RegisterRTTI(RTTIClassBuilder<DravonTradingClientComponent>&) {}

    explicit DravonTradingClientComponent(DravonTradingClientComponentConfig* config);

    void HandleGameEvent(DravonComponentHost& host, i32 eventId, void* payload, void* result) override;
    float GetPriceMultiplier() const;
};
