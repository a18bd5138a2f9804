// The instant action buttons scripts make for an entity: a copy of the
// in-game screen's instant-action prompt with its two texts, following the
// entity on screen and its visibility.
#include "game/entities/DravonGameEntity.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/items/VCDravonItemAction.h"
#include "game/ui/DravonUIScreenInGame.h"
#include "ui/UIElement.h"
#include "ui/elements/UITextBase.h"

namespace ItemActionInstantButton
{
void SetPartText(UIElement* part, const char* text)
{
    if (part != nullptr && part->IsUITextBase())
        static_cast<UITextBase*>(part)->SetText(text != nullptr ? text : "");
}
} // namespace ItemActionInstantButton

UIElement* VCDravonItemAction::CreateInstantActionButton(const char* mainText, const char* additionalText,
                                                         DravonGameEntity* entity)
{
    DravonUIScreenInGame* screen = GetDravonGameDelegate().GetInGameScreen();
    if (entity == nullptr || screen == nullptr)
        return nullptr;
    DravonInstantActionElements parts;
    screen->CreateInstantActionElement(parts);
    UIElement* element = parts.element.Get();
    if (element == nullptr)
        return nullptr;
    ItemActionInstantButton::SetPartText(parts.mainText.Get(), mainText);
    ItemActionInstantButton::SetPartText(parts.additionalText.Get(), additionalText);
    // The entity shows and hides it with itself; the screen moves it along.
    entity->AttachUIElement(element);
    screen->EnableEntityTracking(element, entity, 0, Vector(0.0f, 0.0f, 0.0f, 0.0f), 1.0f);
    return element;
}

void VCDravonItemAction::DestroyInstantActionButton(UIElement* element, DravonGameEntity* entity)
{
    if (element == nullptr)
        return;
    if (entity != nullptr)
        entity->DetachUIElement(element);
    if (DravonUIScreenInGame* screen = GetDravonGameDelegate().GetInGameScreen())
        screen->DisableEntityTracking(element);
    if (!element->IsReleased())
        element->Release();
}
