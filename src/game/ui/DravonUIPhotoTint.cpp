/*
 * Ties a colour-envelope entity's lifetime to a caller-held pointer and passes its colour to a UI
 * element.
 */
#include "game/ui/DravonUIPhotoTint.h"

#include "scene/ColorEnvelopeEntity.h"
#include "scene/EntityManager.h"
#include "ui/UIElement.h"

namespace phototint
{
void Recreate(SafePointer<ColorEnvelopeEntity>& tint, const char* templateName)
{
    // Must come first: overwriting the pointer would drop the old entity without destroying it.
    Destroy(tint);
    tint = ColorEnvelopeEntity::CreateInGame(templateName);
}

void Destroy(SafePointer<ColorEnvelopeEntity>& tint)
{
    if (ColorEnvelopeEntity* held = tint.Get())
        GetEntityManager().DestroyEntity(held);
    tint.Release();
}

void Follow(ColorEnvelopeEntity* tint, UIElement* filter, float dt)
{
    if (tint == nullptr)
        return;
    if (filter != nullptr)
    {
        // Read before the advance, so the filter shows the colour from before `dt`.
        Vector colour;
        tint->GetLinearColor(colour);
        filter->SetLinearColor(colour);
    }
    tint->Advance(dt);
}
} // namespace phototint
