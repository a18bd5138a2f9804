#pragma once
#include "game/ui/panels/DravonUIPanelController.h"

#include <new>

// Makes the controller of one registered panel; null when out of memory.
// A state's panel table names one per row, or none for the base controller.
using DravonUIPanelCreateFunction = DravonUIPanelController* (*)();

template <class PanelKind>
DravonUIPanelController* CreateDravonUIPanel()
{
    return new (std::nothrow) PanelKind();
}

// The row's controller: its own kind, else the base controller.
inline DravonUIPanelController* CreateDravonUIPanelOrBase(DravonUIPanelCreateFunction create)
{
    return create != nullptr ? create() : CreateDravonUIPanel<DravonUIPanelController>();
}
