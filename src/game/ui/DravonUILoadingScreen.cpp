/*
 * Logs each construction, then hangs the recipe's root, when there is one, under the new screen.
 */
#include "game/ui/DravonUILoadingScreen.h"

#include "game/flow/GameSystemCallLog.h"
#include "ui/UIProperties.h"

DravonUILoadingScreen::DravonUILoadingScreen()
{
    RecordGameSystemCall("DravonUILoadingScreen::Create");
    if (UIElement* root = UIElement::CreateFromRecipe(kRecipeName, nullptr, &GetUIProperties()))
        AddChild(root);
}
