#include "game/ui/editors/DravonUIWorkshopCentreMiniMenu.h"

u32& DravonUIWorkshopCentreMiniMenu::LastArrowAction()
{
    static u32 s_lastArrowAction = 0;
    return s_lastArrowAction;
}

void DravonUIWorkshopCentreMiniMenu::Init(const char* ownerName, DravonUIPanelController*, UIElement*)
{
    m_ownerName = NameString(ownerName);
    LastArrowAction() = 0;
}

void DravonUIWorkshopCentreMiniMenu::Refresh() {}
