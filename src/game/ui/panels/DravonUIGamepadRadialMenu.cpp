#include "game/ui/panels/DravonUIGamepadRadialMenu.h"

// Least form: the menu's elements, providers and highlight are not built yet.
DravonUIGamepadRadialMenu::DravonUIGamepadRadialMenu() = default;

DravonUIGamepadRadialMenu::~DravonUIGamepadRadialMenu() = default;

bool DravonUIGamepadRadialMenu::IsOpen() const
{
    return false;
}

void DravonUIGamepadRadialMenu::SetOpen(bool open)
{
    (void)open;
}

void DravonUIGamepadRadialMenu::HighlightByAngle(float degrees)
{
    (void)degrees;
}
