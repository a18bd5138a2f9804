/*
 * Registers the trigger template with the reflection system and the template type table, creates
 * its entities and draws its volume for debugging. The shape chosen in the properties decides
 * which debug primitive is queued, and the scale is combined with the caller's matrix first.
 */
#include "scene/templates/TriggerTemplate.h"

#include "core/math/Matrix.h"
#include "reflection/SerializationMode.h"
#include "reflection/TemplateTypeTable.h"
#include "scene/entities/DebugDrawQueue.h"
#include "scene/triggers/TriggerEntity.h"

#include <new>

static const RTTIRegistration<TriggerTemplate> s_triggerTemplateRegistration;
static const TemplateTypeRegistration s_triggerTemplateType(ENTITY_TRIGGER, ENTITY_NULL, "TriggerTemplate");

namespace
{
// The position of a name is the stored value, so the order must match TriggerShape, and kModeNames
// must match TriggerMode. The null ends each list.
const char* const kShapeNames[] = {"Box", "Sphere", nullptr};
const char* const kModeNames[] = {"Position inside", "Whole entity inside", "Just touch",
                                  "Position with radius", nullptr};

// Editor hint of "Scale", carried in the class record.
constexpr u32 kPropertyScaleHint = 0x40;
} // namespace

void TriggerTemplate::RegisterRTTI(RTTIClassBuilder<TriggerTemplate>& builder)
{
    using T = TriggerTemplate;
    builder.Add("Trigger shape", &T::m_shape, kPropertyEnumerated, nullptr, kShapeNames);
    builder.Add("Trigger mode", &T::m_mode, kPropertyEnumerated, nullptr, kModeNames);
    builder.Add("Scale", &T::m_scale, kPropertyScaleHint);
}

TriggerTemplate::TriggerTemplate()
{
    SetWireframeColor(HDRColor(0, 255, 0, 255, 1.0f));
}

const TriggerTemplate* TriggerTemplate::Of(const EntityTemplate* entityTemplate)
{
    // The null test has to come first, as the class is read through the pointer; the kind check is
    // what makes the downcast valid.
    if (entityTemplate == nullptr || !entityTemplate->GetRTTIClass()->IsKindOf(GetStaticRTTIClass()))
        return nullptr;
    return static_cast<const TriggerTemplate*>(entityTemplate);
}

Entity* TriggerTemplate::CreateEntity()
{
    // Gives null when memory runs out, instead of throwing.
    return new (std::nothrow) TriggerEntity();
}

bool TriggerTemplate::DrawDebug(const Matrix& matrix, const HDRColor& color, u32 flags, const char* name,
                                void* extra)
{
    (void)color;
    (void)name;
    (void)extra;
    DebugDrawQueue* queue = GetDebugDrawQueue();
    // Without a queue, or with a shape value outside the two named ones, nothing is drawn and the
    // result is still true.
    if (queue == nullptr || (m_shape != kTriggerShapeBox && m_shape != kTriggerShapeSphere))
        return true;
    Vector colour(1.0f, 1.0f, 1.0f, 1.0f);
    if ((flags & 0x2) == 0)
        GetWireframeColor().ToLinearVector(colour);
    Matrix scale;
    scale.LoadScale(m_scale);
    Matrix world;
    // The scale works in the trigger's local space, before `matrix`: a scale of 2 on each axis
    // doubles the unit sphere before it is placed.
    world.Mul(matrix, scale);
    // The early return leaves just two shapes here, so the else branch means sphere. A new shape
    // needs both tests changed.
    if (m_shape == kTriggerShapeBox)
        queue->DrawDebugBoxEx(GetStaticBounds().min, GetStaticBounds().max, world, colour, 0, 0);
    else
        queue->DrawDebugSphere(world, colour);
    return true;
}

bool TriggerTemplate::DrawDebugSimple(const Matrix& matrix, u32 flags)
{
    return DrawDebug(matrix, GetWireframeColor(), flags, nullptr, nullptr);
}
