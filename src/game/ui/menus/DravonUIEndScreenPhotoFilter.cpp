#include "game/ui/menus/DravonUIEndScreenPhotoFilter.h"

#include "game/config/DravonGraphicsConfig.h"
#include "scene/ColorEnvelopeEntity.h"
#include "scene/EntityManager.h"
#include "ui/UIElement.h"

namespace endscreenfilter
{
void Recreate(SafePointer<ColorEnvelopeEntity>& entity)
{
    Destroy(entity);
    entity = ColorEnvelopeEntity::CreateInGame(GetDravonGraphicsConfig().m_photoEffectEndLogEnvelope.c_str());
}

void Destroy(SafePointer<ColorEnvelopeEntity>& entity)
{
    if (ColorEnvelopeEntity* held = entity.Get())
        GetEntityManager().DestroyEntity(held);
    entity.Release();
}

void Follow(ColorEnvelopeEntity* entity, UIElement* filter, float dt)
{
    if (entity == nullptr)
        return;
    if (filter != nullptr)
    {
        Vector colour;
        entity->GetLinearColor(colour);
        filter->SetLinearColor(colour);
    }
    entity->Advance(dt);
}
} // namespace endscreenfilter
