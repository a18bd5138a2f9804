#include "effects/sfx/SFXEntity.h"

#include "effects/sfx/SFXContext.h"
#include "effects/sfx/SFXTemplate.h"

#include <new>

static const RTTIRegistration<SFXEntity> s_sfxEntityRegistration;

SFXEntity* SFXEntity::From(Entity* entity)
{
    if (entity == nullptr || !entity->GetRTTIClass()->IsKindOf(GetStaticRTTIClass()))
        return nullptr;
    return static_cast<SFXEntity*>(entity);
}

const SFXTemplate* SFXEntity::GetEffectTemplate() const
{
    return SFXTemplate::Of(GetTemplate());
}

SFXContext* SFXEntity::GetEffectContext() const
{
    // Only this class makes the entity's contexts.
    return static_cast<SFXContext*>(GetRenderingContext());
}

EntityRenderingContext* SFXEntity::CreateRenderingContext()
{
    const SFXTemplate* effectTemplate = GetEffectTemplate();
    if (effectTemplate == nullptr)
        return nullptr;
    auto* context = new (std::nothrow) SFXContext(GetReusableId(), this, effectTemplate, 0, false);
    if (context == nullptr)
        return nullptr;
    context->BuildElementContexts(effectTemplate->GetDefinition(), GetGlobalLocationMatrix(), false, 0);
    context->PostStart(1, 0);
    return context;
}

void SFXEntity::NotifyMeshTemplateChanged(MeshTemplate& meshTemplate)
{
    if (SFXContext* context = GetEffectContext())
        context->NotifyMeshTemplateChanged(meshTemplate);
}

void SFXEntity::BreakLoop(const char* element)
{
    if (element == nullptr)
    {
        m_allLoopsBroken = true;
        return;
    }
    m_brokenLoops.Add(NameString(element));
}

void SFXEntity::SetSpeedMultiplier(float multiplier)
{
    if (GetEffectContext() != nullptr)
        m_speedMultiplier = multiplier;
}

void SFXEntity::SetSpawnRateMultiplier(float multiplier)
{
    if (GetEffectContext() != nullptr)
        m_spawnRateMultiplier = multiplier;
}

SFXElementRequest* SFXEntity::RequestFor(const char* element)
{
    if (GetEffectContext() == nullptr || element == nullptr)
        return nullptr;
    const NameString name(element);
    for (SFXElementRequest& request : m_elementRequests)
    {
        if (request.element == name)
            return &request;
    }
    SFXElementRequest request;
    request.element = name;
    m_elementRequests.Add(request);
    return &m_elementRequests[m_elementRequests.Size() - 1];
}

const SFXElementRequest* SFXEntity::FindElementRequest(const NameString& element) const
{
    for (const SFXElementRequest& request : m_elementRequests)
    {
        if (request.element == element)
            return &request;
    }
    return nullptr;
}

void SFXEntity::SetElementSpeedMultiplier(const char* element, float multiplier)
{
    if (SFXElementRequest* request = RequestFor(element))
        request->speedMultiplier = multiplier;
}

void SFXEntity::SetElementLocalColor(const char* element, const Vector& colour)
{
    if (SFXElementRequest* request = RequestFor(element))
        request->colour = colour;
}

void SFXEntity::ActivateLoop(const char* element)
{
    if (GetEffectContext() == nullptr || element == nullptr)
        return;
    const NameString name(element);
    for (i32 i = m_brokenLoops.Size() - 1; i >= 0; --i)
    {
        if (m_brokenLoops[i] == name)
            m_brokenLoops.RemoveAt(i);
    }
}

void SFXEntity::AdvanceTime(float seconds)
{
    if (GetEffectContext() != nullptr)
        m_advancedTime += seconds;
}

void SFXEntity::Restart()
{
    if (GetEffectContext() == nullptr)
        return;
    m_allLoopsBroken = false;
    m_brokenLoops.Clear();
    m_advancedTime = 0.0f;
    RecreateRenderingContext(true);
}
