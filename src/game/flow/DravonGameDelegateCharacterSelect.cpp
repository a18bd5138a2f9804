#include "game/flow/DravonGameDelegate.h"

#include "game/ui/DravonUIScreenInGame.h"

void DravonGameDelegate::RefreshCharacterSelect()
{
    DravonUIScreenInGame* screen = GetInGameScreen();
    if (screen == nullptr)
        return;
    (void)screen;
}
