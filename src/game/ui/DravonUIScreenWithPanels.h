#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/ui/DravonUIPanelParams.h"

class UIElement;

// One panel opening as the panel screen was asked it: the name and a copy of
// the parameters of the two kinds the game's rules open panels with.
struct DravonUIOpenedPanel
{
    NameString panelName;
    bool hasVideoParams = false;
    DravonUIVideoPanelParams videoParams;
    bool hasMessageBoxParams = false;
    DravonUIMessageBoxParams messageBoxParams;
    bool hasInventoryParams = false;
    DravonUIPanelInventoryParams inventoryParams;
};

// A state's panel screen: named panels opened one over the other.
//
// Least stand-in until the game's screens exist: opening a panel records
// "DravonUIScreenWithPanels::OpenPanel" in the game-system call log
// (GameSystemCallLog.h), keeps what it was asked (GetOpenedPanels) and
// opens nothing.
//
// Main thread only.
class DravonUIScreenWithPanels
{
public:
    virtual ~DravonUIScreenWithPanels() = default;

    // Opens the panel `panelName` with `params` (may be null; the caller
    // keeps it), over the active one. The panel's element, or null when no
    // panel has that name.
    UIElement* OpenPanel(const char* panelName, DravonUIPanelParams* params);

    // The name of the panel on top, the one the player works in; empty while
    // none is open (so always, until panels open for real).
    const NameString& GetActivePanelName() const { return m_activePanelName; }

    // Every opening asked since construction or the last ClearOpenedPanels,
    // oldest first.
    const DynarraySafe<DravonUIOpenedPanel>& GetOpenedPanels() const { return m_openedPanels; }
    void ClearOpenedPanels() { m_openedPanels.Clear(); }

private:
    DynarraySafe<DravonUIOpenedPanel> m_openedPanels;
    NameString m_activePanelName;
};
