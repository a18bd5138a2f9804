/*
 * Registers the light template kind, creates its entities and draws a gizmo that tells the light
 * types apart. DrawDebugSimple forwards to DrawDebug, which checks the type, picks the colour and
 * posts one shape to the debug draw queue. The stored type is a plain number, so DrawDebug checks
 * its range before drawing.
 */
#include "scene/templates/LightTemplate.h"

#include "reflection/TemplateTypeTable.h"
#include "scene/LightEntity.h"
#include "scene/entities/DebugDrawQueue.h"

#include <new>

static const RTTIRegistration<LightTemplate> s_lightTemplateRegistration;
static const TemplateTypeRegistration s_lightTemplateType(ENTITY_LIGHT, ENTITY_NULL, "LightTemplate");

namespace
{
// Listed in the order of LightType, since the position is the stored value: "Tube" is entry 2, as
// is kLightTypeTube. The null ends the list.
const char* const kLightTypeNames[] = {"Point", "Spot", "Tube", "Directional ambient", nullptr};

constexpr u32 kSelectedLightDrawFlag = 0x2;

// The template gizmo's fixed reach: it shows the kind of light, not its size
// (the entity draws its own reach).
constexpr float kGizmoInner = 0.3f;
constexpr float kGizmoOuter = 1.0f;
constexpr float kGizmoSpotWidth = 30.0f;
constexpr float kGizmoTubeHalfLength = 1.0f;
} // namespace

void LightTemplate::RegisterRTTI(RTTIClassBuilder<LightTemplate>& builder)
{
    builder.Add("Light type", &LightTemplate::m_lightType, kPropertyEnumerated, nullptr, kLightTypeNames);
}

LightTemplate::LightTemplate()
{
    SetTypeId(ENTITY_LIGHT);
    SetWireframeColor(HDRColor(0, 255, 0, 255, 1.0f));
}

LightTemplate* LightTemplate::Of(EntityTemplate* entityTemplate)
{
    if (entityTemplate == nullptr || !entityTemplate->GetRTTIClass()->IsKindOf(GetStaticRTTIClass()))
        return nullptr;
    return static_cast<LightTemplate*>(entityTemplate);
}

const LightTemplate* LightTemplate::Of(const EntityTemplate* entityTemplate)
{
    return Of(const_cast<EntityTemplate*>(entityTemplate));
}

Entity* LightTemplate::CreateEntity()
{
    // Null when the allocation fails.
    return new (std::nothrow) LightEntity();
}

bool LightTemplate::DrawDebug(const Matrix& matrix, const HDRColor& color, u32 flags, const char* name,
                              void* extra)
{
    (void)color;
    (void)name;
    (void)extra;
    // The type is unsigned, so one upper bound covers the range: 3 passes, 4 returns false. This
    // comes before the queue test, so a bad type is reported even when there is no queue.
    if (m_lightType > kLightTypeDirectionalAmbient)
        return false;
    DebugDrawQueue* queue = GetDebugDrawQueue();
    // A valid type counts as handled even with no queue to draw to.
    if (queue == nullptr)
        return true;
    Vector colour(1.0f, 1.0f, 1.0f, 1.0f);
    if ((flags & kSelectedLightDrawFlag) == 0)
        GetWireframeColor().ToLinearVector(colour);
    switch (m_lightType)
    {
    case kLightTypePoint:
        queue->DrawDebugPointLight(matrix, colour, kGizmoInner, kGizmoOuter);
        break;
    case kLightTypeSpot:
        queue->DrawDebugSpotLight(matrix, colour, kGizmoInner, kGizmoOuter, kGizmoSpotWidth);
        break;
    case kLightTypeTube:
        queue->DrawDebugTubeLight(matrix, colour, kGizmoInner, kGizmoOuter, kGizmoTubeHalfLength);
        break;
    // Only kLightTypeDirectionalAmbient gets here, because larger values have already returned.
    default:
        queue->DrawDebugAmbientLight(matrix, colour);
        break;
    }
    return true;
}

bool LightTemplate::DrawDebugSimple(const Matrix& matrix, u32 flags)
{
    // The colour only fills the parameter; DrawDebug chooses its own from `flags`.
    return DrawDebug(matrix, GetWireframeColor(), flags, nullptr, nullptr);
}
