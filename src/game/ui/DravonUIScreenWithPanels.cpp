#include "game/ui/DravonUIScreenWithPanels.h"

#include "game/flow/GameSystemCallLog.h"

UIElement* DravonUIScreenWithPanels::OpenPanel(const char* panelName, DravonUIPanelParams* params)
{
    RecordGameSystemCall("DravonUIScreenWithPanels::OpenPanel");
    DravonUIOpenedPanel opened;
    opened.panelName = NameString(panelName);
    if (const auto* video = dynamic_cast<const DravonUIVideoPanelParams*>(params))
    {
        opened.hasVideoParams = true;
        opened.videoParams = *video;
    }
    if (const auto* messageBox = dynamic_cast<const DravonUIMessageBoxParams*>(params))
    {
        opened.hasMessageBoxParams = true;
        opened.messageBoxParams = *messageBox;
    }
    if (const auto* inventory = dynamic_cast<const DravonUIPanelInventoryParams*>(params))
    {
        opened.hasInventoryParams = true;
        opened.inventoryParams = *inventory;
    }
    m_openedPanels.Add(opened);
    return nullptr;
}
