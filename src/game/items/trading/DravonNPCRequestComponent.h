#pragma once
#include "game/items/trading/DravonTradingComponent.h"

// A visitor's request: the trader's settings, opening the "NPCRequest" panel.
class DravonNPCRequestComponentConfig
    : public RTTIReflected<DravonNPCRequestComponentConfig, DravonTradingComponentConfig>
{
public:
    static constexpr const char* kRTTIClassName = "DravonNPCRequestComponentConfig";
    static void RegisterRTTI(RTTIClassBuilder<DravonNPCRequestComponentConfig>&) {}

    const char* GetClassName() const override { return kRTTIClassName; }
    // A DravonNPCRequestComponent pointing at this configuration.
    DravonComponent* CreateComponent(i32 variant) override;
};

// A trader whose panel is a visitor's request: opened by
// DRAVON_EVENT_NPCREQUEST (184) instead of DRAVON_EVENT_TRADE, showing
// "NPCRequest" instead of "Trading"; everything else as the trader.
class DravonNPCRequestComponent : public RTTIReflected<DravonNPCRequestComponent, DravonTradingComponent>
{
public:
    static constexpr const char* kRTTIClassName = "DravonNPCRequestComponent";
    static constexpr bool kRTTICreatable = false;
    static void RegisterRTTI(RTTIClassBuilder<DravonNPCRequestComponent>&) {}

    // `config` may be null: no trader name, hence no record.
    explicit DravonNPCRequestComponent(DravonNPCRequestComponentConfig* config);
};
