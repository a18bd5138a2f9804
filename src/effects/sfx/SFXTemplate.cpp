/*
 * Owns one effect definition and passes the template's life-cycle calls on to it, from serialising
 * and preloading to shutdown. The definition is allocated without throwing and may be null, so
 * each forwarding method tests it first; where the base class takes part too, its work comes
 * before the definition's. Entities made here reach the definition through the template when they
 * build their contexts, while the view methods run a separate context that has no entity.
 */
#include "effects/sfx/SFXTemplate.h"

#include "effects/EffectViewContext.h"
#include "effects/sfx/SFXBeamEntity.h"
#include "effects/sfx/SFXContext.h"
#include "effects/sfx/SFXDefinition.h"
#include "reflection/TemplateTypeTable.h"
#include "rendercore/RenderTaskStream.h"

#include <new>
#include <tinyxml.h>

static const RTTIRegistration<SFXTemplate> s_sfxTemplateRegistration;
static const TemplateTypeRegistration s_sfxTemplateType(ENTITY_SFX, ENTITY_NULL, "SFXTemplate");

namespace
{
// Indexed by SFXActivityTimer, so the order must follow the enum: entry 1, "System", is
// kSFXActivityTimerSystem. The null closes the list.
const char* const kActivityTimerNames[] = {"Gameplay", "System", "Game", nullptr};
} // namespace

void SFXTemplate::RegisterRTTI(RTTIClassBuilder<SFXTemplate>& builder)
{
    using T = SFXTemplate;
    builder.Add("Activity timer", &T::m_activityTimer, kPropertyEnumerated, nullptr, kActivityTimerNames);
    builder.Add("Offscreen processing", &T::m_offscreenProcessing);
    builder.Add("Activation at start delay", &T::m_activationAtStartDelay);
    builder.Add("Constant BoundingBox Update Enabled", &T::m_constantBoundingBoxUpdate);
    builder.Add("Use FSE SFX Color Multiplier", &T::m_useFseSfxColorMultiplier);
}

SFXTemplate::SFXTemplate() : m_definition(new (std::nothrow) SFXDefinition())
{
    SetTypeId(ENTITY_SFX);
    HDRColor wireframe;
    wireframe.FromVector(Vector(1.0f, 0.0f, 1.0f, 1.0f));
    SetWireframeColor(wireframe);
}

SFXTemplate::~SFXTemplate()
{
    // Queued render commands may still read the definition.
    RenderTaskStream::FlushTasks(true);
    // OnManagerShutdown makes the same call but keeps the definition object, so a template
    // destroyed after a shutdown releases its element resources a second time.
    if (m_definition != nullptr)
        m_definition->ReleaseElementResources(false);
    delete m_definition;
}

SFXTemplate* SFXTemplate::Of(EntityTemplate* entityTemplate)
{
    if (entityTemplate == nullptr || !entityTemplate->GetRTTIClass()->IsKindOf(GetStaticRTTIClass()))
        return nullptr;
    return static_cast<SFXTemplate*>(entityTemplate);
}

const SFXTemplate* SFXTemplate::Of(const EntityTemplate* entityTemplate)
{
    // The const_cast lets both overloads share one type test; the result is const again on return.
    return Of(const_cast<EntityTemplate*>(entityTemplate));
}

void SFXTemplate::ResetSafePointers(bool recursive)
{
    EntityTemplate::ResetSafePointers(recursive);
    if (m_definition != nullptr)
        m_definition->ResetSafePointers(recursive);
}

void SFXTemplate::ForwardToOwnedObjects()
{
    EntityTemplate::ForwardToOwnedObjects();
    if (m_definition != nullptr)
        m_definition->ForwardToOwnedObjects();
}

void SFXTemplate::XMLSerialize(TiXmlElement& element, u32 mode)
{
    EntityTemplate::XMLSerialize(element, mode);
    if (m_definition == nullptr)
        return;
    auto* child = new TiXmlElement(kDefinitionElement);
    if (child == nullptr)
        return;
    m_definition->XMLSerialize(*child, mode);
    // LinkEndChild takes ownership of the child, so it is not deleted here.
    element.LinkEndChild(child);
}

void SFXTemplate::XMLDeserialize(const TiXmlElement& element, u32 mode)
{
    EntityTemplate::XMLDeserialize(element, mode);
    const TiXmlElement* child = element.FirstChildElement(kDefinitionElement);
    if (child != nullptr && m_definition != nullptr)
        m_definition->XMLDeserialize(*child, mode);
}

void SFXTemplate::SolidSerializeProperties(SolidWriter& writer)
{
    EntityTemplate::SolidSerializeProperties(writer);
    if (m_definition != nullptr)
        m_definition->SolidSerializeProperties(writer);
}

bool SFXTemplate::SolidDeserializeProperties(SolidReader& reader)
{
    // The definition's data follows the base properties in the stream, so reading must keep the
    // writing order and stops when the base fails. A null definition does not count as a failure.
    if (!EntityTemplate::SolidDeserializeProperties(reader))
        return false;
    return m_definition == nullptr || m_definition->SolidDeserializeProperties(reader);
}

Entity* SFXTemplate::CreateEntity()
{
    return new (std::nothrow) SFXEntity();
}

void SFXTemplate::StripDisabledContent()
{
    if (m_definition != nullptr)
        m_definition->RemoveDisabledElements();
}

void SFXTemplate::RequestDependencies()
{
    if (m_definition != nullptr)
        m_definition->PreloadElementResources();
}

void SFXTemplate::SetResourceFlags(u32 flags)
{
    EntityTemplate::SetResourceFlags(flags);
    if (m_definition != nullptr)
        m_definition->AddElementResourceFlags(flags);
}

EntityRenderingContext* SFXTemplate::CreateViewContext()
{
    // A preview stays out of the render grid: its view draws it.
    auto* context = new (std::nothrow) SFXContext(0, nullptr, this, kRenderFlagNotInGrid, false);
    if (context == nullptr)
        return nullptr;
    // Unlike CreateRenderingContext, this passes no clock flag, whatever the template's activity
    // timer, and posts the start itself, as no entity is there to do it. The identity matrix is
    // only the starting place; DrawViewContext supplies the view's matrix with each draw.
    context->BuildElementContexts(m_definition, Matrix::ONE, false, 1);
    context->PostStart(1, 0);
    return context;
}

void SFXTemplate::ReleaseViewContext(EntityRenderingContext* context)
{
    if (context != nullptr)
        context->Destroy();
}

void SFXTemplate::DrawViewContext(const Matrix& matrix, const HDRColor& color,
                                  EntityRenderingContext* context)
{
    DrawEffectViewContext(context, matrix, color, kViewDrawSelector);
    DrawDebug(matrix, color, 0, nullptr, nullptr);
}

void SFXTemplate::OnManagerShutdown(i32 index)
{
    (void)index;
    if (m_definition != nullptr)
        m_definition->ReleaseElementResources(false);
}
