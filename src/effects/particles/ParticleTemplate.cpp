/*
 * Keeps one embedded particle system definition ready for use and shows it running in a template
 * view. Loading and every property edit reload the definition's resources, and manager shutdown
 * releases them. For a view, CreateViewContext builds a context with a started system,
 * DrawViewContext draws it at the caller's matrix, and ReleaseViewContext destroys it.
 */
#include "effects/particles/ParticleTemplate.h"

#include "effects/EffectViewContext.h"
#include "effects/particles/ParticleEntity.h"
#include "effects/particles/ParticleEntityRenderingContext.h"
#include "reflection/TemplateTypeTable.h"

#include <new>

static const RTTIRegistration<ParticleTemplate> s_particleTemplateRegistration;
static const TemplateTypeRegistration s_particleTemplateType(ENTITY_PARTICLE, ENTITY_NULL,
                                                             "ParticleTemplate");

void ParticleTemplate::RegisterRTTI(RTTIClassBuilder<ParticleTemplate>& builder)
{
    builder.Add("Offscreen processing", &ParticleTemplate::m_offscreenProcessing);
    builder.Add("Particle system definition", &ParticleTemplate::m_particleSystem);
}

ParticleTemplate::ParticleTemplate()
{
    SetTypeId(ENTITY_PARTICLE);
    // (0.3137255, 0.9411765, 0.4705882, 1) in bytes, rounded.
    SetWireframeColor(HDRColor(80, 240, 120, 255, 1.0f));
}

ParticleTemplate* ParticleTemplate::Of(EntityTemplate* entityTemplate)
{
    // The null test comes first because the class query dereferences the pointer. A class derived
    // from this one passes too.
    if (entityTemplate == nullptr || !entityTemplate->GetRTTIClass()->IsKindOf(GetStaticRTTIClass()))
        return nullptr;
    return static_cast<ParticleTemplate*>(entityTemplate);
}

const ParticleTemplate* ParticleTemplate::Of(const EntityTemplate* entityTemplate)
{
    return Of(const_cast<EntityTemplate*>(entityTemplate));
}

Entity* ParticleTemplate::CreateEntity()
{
    return new (std::nothrow) ParticleEntity();
}

void ParticleTemplate::OnPropertyChanged(const char* propertyName)
{
    // The property name is not looked at here, so even an edit of the off-screen flag reloads the
    // resources.
    m_particleSystem.ReloadResources(false);
    EntityTemplate::OnPropertyChanged(propertyName);
}

bool ParticleTemplate::_Load()
{
    // A failed base load returns before the definition's resources are queued.
    if (!EntityTemplate::_Load())
        return false;
    m_particleSystem.ReloadResources(true);
    return true;
}

void ParticleTemplate::OnManagerShutdown(i32 index)
{
    (void)index;
    m_particleSystem.ReleaseResources();
}

EntityRenderingContext* ParticleTemplate::CreateViewContext()
{
    auto* context = new (std::nothrow) ParticleEntityRenderingContext(0, nullptr, 0, this);
    if (context == nullptr)
        return nullptr;
    context->CreateSystem(m_particleSystem, Matrix::ONE, true);
    context->PostStartSpawning();
    return context;
}

void ParticleTemplate::ReleaseViewContext(EntityRenderingContext* context)
{
    if (context != nullptr)
        context->Destroy();
}

void ParticleTemplate::DrawViewContext(const Matrix& matrix, const HDRColor& color,
                                       EntityRenderingContext* context)
{
    DrawEffectViewContext(context, matrix, color, 0);
    // Runs whatever the context is, so the debug shape is still drawn when CreateViewContext
    // returned null.
    DrawDebug(matrix, color, 0, nullptr, nullptr);
}
