/*
 * Queues debug boxes for an effect entity: the unit cube and, on request, its stored local bounds,
 * both placed by the entity's global matrix. Without a debug draw queue it does nothing.
 */
#include "effects/EffectEntityBoxes.h"

#include "core/math/BoundingBox4.h"
#include "core/math/Vector.h"
#include "resources/templates/EntityTemplate.h"
#include "scene/entities/DebugDrawQueue.h"
#include "scene/entities/Entity.h"

namespace
{
constexpr u32 kDrawFlagSelected = 0x2;
} // namespace

void DrawEffectEntityBoxes(const Entity& entity, u32 drawFlags, bool withReportedBounds)
{
    DebugDrawQueue* queue = GetDebugDrawQueue();
    if (queue == nullptr)
        return;
    // White remains for a selected entity or one without a template; otherwise the template's
    // wireframe colour replaces it.
    Vector colour(1.0f, 1.0f, 1.0f, 1.0f);
    if ((drawFlags & kDrawFlagSelected) == 0 && entity.GetTemplate() != nullptr)
        entity.GetTemplate()->GetWireframeColor().ToLinearVector(colour);
    const Matrix& world = entity.GetGlobalLocationMatrix();
    const BoundingBox4& unit = BoundingBox4::UNITCUBE3D;
    queue->DrawDebugBoxEx(unit.min, unit.max, world, colour, 0, 0);
    if (withReportedBounds)
    {
        const BoundingBox4& reported = entity.GetStoredLocalBounds();
        queue->DrawDebugBoxEx(reported.min, reported.max, world, colour, 0, 0);
    }
}
