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
    auto* context =
        new (std::nothrow) SFXContext(GetReusableId(), this, 0, effectTemplate->GetDefinition(), false);
    if (context == nullptr)
        return nullptr;
    context->BuildElementContexts(GetGlobalLocationMatrix(), false);
    context->PostStart();
    return context;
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
