/*
 * Registers the physical effect template type and supplies its behaviour: it makes entities,
 * brings in the mesh and particle templates that its definition names, and draws a debug box. Both
 * dependency methods work from the same two paths in the definition and skip empty ones. The
 * simple debug draw passes through the full one, so the two look the same.
 */
#include "effects/sfx/PhysicalEffectTemplate.h"

#include "effects/sfx/PhysicalEffectEntity.h"
#include "reflection/TemplateTypeTable.h"
#include "resources/templates/TemplateManager.h"
#include "scene/entities/DebugDrawQueue.h"

#include <new>

// These two statics do their work through their constructors, during static initialisation, so
// nothing in this file calls them.
static const RTTIRegistration<PhysicalEffectTemplate> s_physicalEffectTemplateRegistration;
static const TemplateTypeRegistration s_physicalEffectTemplateType(ENTITY_PHYSICALEFFECT, ENTITY_NULL,
                                                                   "PhysicalEffectTemplate");

namespace
{
constexpr u32 kDrawFlagSelected = 0x2;
} // namespace

void PhysicalEffectTemplate::RegisterRTTI(RTTIClassBuilder<PhysicalEffectTemplate>& builder)
{
    builder.Add("Physical effect definition", &PhysicalEffectTemplate::m_definition);
}

PhysicalEffectTemplate::PhysicalEffectTemplate()
{
    SetTypeId(ENTITY_PHYSICALEFFECT);
    HDRColor wireframe;
    wireframe.FromVector(Vector(1.0f, 0.0f, 0.0f, 1.0f));
    SetWireframeColor(wireframe);
}

PhysicalEffectTemplate* PhysicalEffectTemplate::Of(EntityTemplate* entityTemplate)
{
    // The null test must come before the class query. IsKindOf rather than an equality test also
    // lets derived classes through, for which the cast below holds as well.
    if (entityTemplate == nullptr || !entityTemplate->GetRTTIClass()->IsKindOf(GetStaticRTTIClass()))
        return nullptr;
    return static_cast<PhysicalEffectTemplate*>(entityTemplate);
}

const PhysicalEffectTemplate* PhysicalEffectTemplate::Of(const EntityTemplate* entityTemplate)
{
    // The const is cast away just to share the checked lookup; the result becomes const again on
    // return.
    return Of(const_cast<EntityTemplate*>(entityTemplate));
}

Entity* PhysicalEffectTemplate::CreateEntity()
{
    // Null when memory runs out, so callers have to check.
    return new (std::nothrow) PhysicalEffectEntity();
}

void PhysicalEffectTemplate::RequestDependencies()
{
    TemplateManager& manager = GetTemplateManager();
    // The returned templates are dropped here; SetResourceFlags looks them up again by path.
    if (!m_definition.m_meshTemplatePath.IsEmpty())
        (void)manager.GetTemplate(m_definition.m_meshTemplatePath.GetText(), true);
    if (!m_definition.m_particleTemplatePath.IsEmpty())
        (void)manager.RequestTemplate(m_definition.m_particleTemplatePath.GetText());
}

void PhysicalEffectTemplate::SetResourceFlags(u32 flags)
{
    EntityTemplate::SetResourceFlags(flags);
    TemplateManager& manager = GetTemplateManager();
    const NameString* const paths[] = {&m_definition.m_meshTemplatePath,
                                       &m_definition.m_particleTemplatePath};
    for (const NameString* path : paths)
    {
        if (path->IsEmpty())
            continue;
        // Both paths are fetched with the same second argument as the mesh in RequestDependencies,
        // so this call can wait for the particle template too, which was merely requested there. A
        // template that can't be had is skipped and the loop goes on.
        if (EntityTemplate* named = manager.GetTemplate(path->GetText(), true))
            named->SetResourceFlags(flags);
    }
}

bool PhysicalEffectTemplate::DrawDebug(const Matrix& matrix, const HDRColor& color, u32 flags,
                                       const char* name, void* extra)
{
    (void)color;
    (void)name;
    (void)extra;
    DebugDrawQueue* queue = GetDebugDrawQueue();
    // Having no queue still counts as handled, so the caller gets true although nothing is drawn.
    if (queue == nullptr)
        return true;
    Vector colour(1.0f, 1.0f, 1.0f, 1.0f);
    // White is the starting value and stays for a selected template; otherwise the wireframe
    // colour overwrites it.
    if ((flags & kDrawFlagSelected) == 0)
        GetWireframeColor().ToLinearVector(colour);
    const BoundingBox4& box = GetStaticBounds();
    queue->DrawDebugBoxEx(box.min, box.max, matrix, colour, 0, 0);
    return true;
}

bool PhysicalEffectTemplate::DrawDebugSimple(const Matrix& matrix, u32 flags)
{
    // The zero colour is a filler, since DrawDebug ignores that argument; the flags still decide
    // between white and wireframe.
    return DrawDebug(matrix, HDRColor(0, 0, 0, 0, 0.0f), flags, nullptr, nullptr);
}
