/*
 * Plays one effect inside another. The definition resolves the nested template in Validate and
 * takes over its pass, shadow and probe settings, while each context builds its own SFXContext
 * from that template in Init. Init has to come before Start and Update, since neither touches a
 * nested effect until one is built. Update runs a local clock that decides when the nested effect
 * starts or restarts, and gives it a world matrix; Draw reads that matrix back and ignores the one
 * it is handed.
 */
#include "effects/sfx/elements/SFXEmbeddedSfxElement.h"

#include "effects/sfx/SFXContext.h"
#include "effects/sfx/SFXDefinition.h"
#include "effects/sfx/SFXTemplate.h"
#include "reflection/TemplateTypeTable.h"

#include <new>

static const RTTIRegistration<SFXEmbeddedSfxElementDefinition> s_embeddedSfxElementRegistration;

void SFXEmbeddedSfxElementDefinition::RegisterRTTI(RTTIClassBuilder<SFXEmbeddedSfxElementDefinition>& builder)
{
    using T = SFXEmbeddedSfxElementDefinition;
    builder.Add("SFX template", &T::m_templateGUID, kSFXTemplateReferenceHint);
    builder.Add("Start delay", &T::m_startDelay);
    builder.Add("Restart after", &T::m_restartAfter);
}

SFXTemplate* SFXEmbeddedSfxElementDefinition::GetTemplate() const
{
    return SFXTemplate::Of(m_template.Get());
}

void SFXEmbeddedSfxElementDefinition::ReleaseResources(bool now)
{
    (void)now;
    m_template.Release();
}

void SFXEmbeddedSfxElementDefinition::PreloadResources()
{
    if (SFXTemplate* effect = GetTemplate())
        effect->RequestDependencies();
}

void SFXEmbeddedSfxElementDefinition::AddResourceFlags(u32 flags)
{
    m_template.AddResourceFlags(flags);
}

void SFXEmbeddedSfxElementDefinition::Validate(bool blocking)
{
    SFXElementDefinition::Validate(blocking);
    m_template.Resolve(m_templateGUID, blocking, ENTITY_SFX,
                       "Template %s is not a SFX while used as such in SFX definition!");
    // The masks are derived anew: an effect held before leaves nothing.
    SetPassMask(kSFXDefaultPassMask);
    SetCastsShadow(0);
    SetProbeLit(0);
    const SFXTemplate* effect = GetTemplate();
    // With no template, or one that has no definition, the element stays at the defaults set
    // above.
    if (effect == nullptr || effect->GetDefinition() == nullptr)
        return;
    const SFXDefinition& embedded = *effect->GetDefinition();
    // The union is added to the default mask, so the element keeps its default passes even where
    // the nested effect draws in none of them.
    SetPassMask(GetPassMask() | embedded.GetPassMaskUnion());
    SetCastsShadow(embedded.GetCastsShadowUnion());
    SetProbeLit(embedded.GetProbeLitUnion());
}

SFXElementContext* SFXEmbeddedSfxElementDefinition::CreateContext() const
{
    return new (std::nothrow) SFXEmbeddedSfxElementContext();
}

void SFXEmbeddedSfxElementDefinition::Draw(const Matrix& world, const Vector& colour,
                                           SFXElementContext& context,
                                           const SFXDrawArguments& arguments) const
{
    (void)world;
    // Null when Init found no usable template or could not allocate the nested context.
    SFXContext* nested = context.GetEmbeddedContext();
    if (nested == nullptr)
        return;
    Vector handed = colour;
    nested->Draw(nested->GetWorldMatrix(), &handed, arguments.flags, arguments.passBits);
}

SFXEmbeddedSfxElementContext::~SFXEmbeddedSfxElementContext()
{
    // Render thread (or a build that never handed this over): the nested
    // context goes with its element, at once.
    delete m_nested;
}

void SFXEmbeddedSfxElementContext::Init(const SFXElementDefinition& definition, const Matrix& placement,
                                        u32 renderFlags, u8 minimumQuality, u8 preview)
{
    SFXElementContext::Init(definition, placement, renderFlags, minimumQuality, preview);
    // A repeated Init replaces the nested effect. The old one goes through Destroy, not through
    // delete as in the destructor, and the pointer is cleared so that the early returns below
    // leave no stale one behind.
    if (m_nested != nullptr)
    {
        m_nested->Destroy();
        m_nested = nullptr;
    }
    m_elapsed = 0.0f;
    const auto& embedded = static_cast<const SFXEmbeddedSfxElementDefinition&>(definition);
    // Start is given no definition, so the choice is cached here. Update reads both times from the
    // definition it receives, so changing them after Init affects Update but not these two flags.
    m_hasStartDelay = embedded.GetStartDelay() > 0.0f ? 1 : 0;
    m_restarts = embedded.GetRestartAfter() > 0.0f ? 1 : 0;
    SFXTemplate* effect = embedded.GetTemplate();
    if (effect == nullptr || effect->GetDefinition() == nullptr)
        return;
    m_nested = new (std::nothrow) SFXContext(0, nullptr, effect, kRenderFlagNotInGrid, true);
    if (m_nested == nullptr)
        return;
    Matrix placed;
    placed.Mul(placement, ElementMatrix);
    m_nested->BuildElementContexts(effect->GetDefinition(), placed, false, preview);
}

void SFXEmbeddedSfxElementContext::Start(u8 skip)
{
    (void)skip;
    // With a start delay this does nothing; Update starts the nested effect once the elapsed time
    // has passed the delay.
    if (m_nested != nullptr && m_hasStartDelay == 0)
        m_nested->Start(0);
}

void SFXEmbeddedSfxElementContext::Stop()
{
    if (m_nested != nullptr)
        m_nested->Stop();
}

void SFXEmbeddedSfxElementContext::Update(Time clock, float dt, const SFXElementDefinition& definition,
                                          const Matrix& placement)
{
    SFXElementContext::Update(clock, dt, definition, placement);
    m_elapsed += dt;
    if (m_nested == nullptr)
        return;
    const auto& embedded = static_cast<const SFXEmbeddedSfxElementDefinition&>(definition);
    const float startDelay = embedded.GetStartDelay();
    const float restartAfter = embedded.GetRestartAfter();
    // With a delay of 1 and a restart time of 3, the first restart comes when the elapsed time
    // passes 4. The time then goes back to 1, not 0, so the next restart follows 3 seconds later
    // and the delay is waited out only once.
    if (restartAfter > 0.0f && m_elapsed > restartAfter + startDelay)
    {
        m_nested->Restart();
        m_elapsed = startDelay;
        return;
    }
    // The comparison is strict: even without a delay, nothing plays until some time has elapsed.
    if (m_elapsed <= startDelay)
        return;
    if (!m_nested->IsPlaying())
        m_nested->Start(0);
    Matrix world;
    world.Mul(placement, ElementMatrix);
    // The matrix is set before the nested update so that this step already runs at the current
    // placement.
    m_nested->SetWorldMatrix(world, false);
    m_nested->Update(clock, dt, clock, dt, clock, dt);
}

bool SFXEmbeddedSfxElementContext::KeepsRunning(const SFXElementDefinition& definition, float dt) const
{
    (void)definition;
    (void)dt;
    return m_restarts != 0;
}
