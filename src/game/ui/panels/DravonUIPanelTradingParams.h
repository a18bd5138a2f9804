#pragma once
#include "game/ui/panels/DravonUIPanelParams.h"

class DravonGameEntity;
class DravonInventoryContainer;
class DravonTradingComponent;

// The "Trading" and "NPCRequest" panels' parameters, filled by the trader's
// DravonTradingComponent: the container the player trades from (the
// shelter's global inventory, or the dweller's own while scavenging), the
// trader, the dweller trading and the trader's component, which the panel
// asks for values and verdicts. The panel holds all of them weakly; they
// belong to the opener.
class DravonUIPanelTradingParams : public DravonUIPanelParams
{
public:
    const char* GetClassName() const override { return "DravonUIPanelTradingParams"; }

    DravonInventoryContainer* m_playerContainer = nullptr;
    DravonGameEntity* m_trader = nullptr;
    DravonGameEntity* m_dweller = nullptr;
    // True outside scavenging: the shelter's storage has room for anything,
    // so the trade does not check it.
    bool m_notScavenging = true;
    DravonTradingComponent* m_tradingComponent = nullptr;
};
