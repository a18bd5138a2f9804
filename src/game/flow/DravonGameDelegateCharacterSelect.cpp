/*
 * Passes a character-select refresh to the in-game screen, if there is one.
 */
#include "game/flow/DravonGameDelegate.h"

#include "game/ui/DravonUIScreenInGame.h"

void DravonGameDelegate::RefreshCharacterSelect()
{
    if (DravonUIScreenInGame* screen = GetInGameScreen())
        screen->RefreshCharacterSelect();
}
