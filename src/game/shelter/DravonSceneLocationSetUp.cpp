/*
 * Turns a camera limiter's local bounds into a world-space box kept as the scene's camera limits;
 * a later limiter replaces an earlier one.
 */
#include "game/shelter/DravonScene.h"

#include "game/entities/DravonTemplateTypes.h"
#include "scene/entities/Entity.h"

void DravonScene::TakeCameraLimits(const Entity* entity)
{
    if (entity == nullptr || !entity->IsKindOf(DRAVON_TEMPLATE_CAMERALIMITER))
        return;
    BoundingBox4 box = BoundingBox4::INVALID;
    box.Expand(entity->GetLocalBounds());
    box.Transform3D(box, entity->GetGlobalLocationMatrix());
    m_cameraLimits = box;
    m_hasCameraLimits = true;
}
