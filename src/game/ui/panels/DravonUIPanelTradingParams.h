#pragma once
#include "game/ui/panels/DravonUIPanelParams.h"

class DravonGameEntity;
class DravonInventoryContainer;
class DravonTradingComponent;

// The "Trading" and "NPCRequest" panels' parameters: the container the
// player trades from (the shelter's global inventory, or the dweller's own
// while scavenging), the trader, the dweller trading and the trader's
// component, which the panel asks for values and verdicts. All belong to
// the opener and must outlive the panel's showing of them.
//
// Least form until the trading panel exists: the fields the trader fills.
class DravonUIPanelTradingParams : public DravonUIPanelParams
{
public:
    const char* GetClassName() const override { return "DravonUIPanelTradingParams"; }

    DravonInventoryContainer* m_playerContainer = nullptr;
    DravonGameEntity* m_trader = nullptr;
    DravonGameEntity* m_dweller = nullptr;
    // True outside scavenging.
    bool m_notScavenging = true;
    DravonTradingComponent* m_tradingComponent = nullptr;
};
