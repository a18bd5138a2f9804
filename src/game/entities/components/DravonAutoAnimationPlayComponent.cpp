/*
 * Starts one configured animation on an entity's mesh at the moment the component is attached. The
 * configuration supplies the name and creates the component, and all the work then happens in a
 * single pass through OnAddToHost. The component keeps no state of its own, and the running
 * animation belongs to the mesh.
 */
#include "game/entities/components/DravonAutoAnimationPlayComponent.h"

#include "game/entities/DravonGameEntity.h"
#include "scene/MeshEntity.h"
#include "scene/animation/AnimationParams.h"

static const RTTIRegistration<DravonAutoAnimationPlayComponentConfig> s_autoAnimationConfigRegistration;
static const RTTIRegistration<DravonAutoAnimationPlayComponent> s_autoAnimationComponentRegistration;

DravonAutoAnimationPlayComponentConfig::DravonAutoAnimationPlayComponentConfig()
{
    m_animationName.Set("Loop");
}

void DravonAutoAnimationPlayComponentConfig::RegisterRTTI(
    RTTIClassBuilder<DravonAutoAnimationPlayComponentConfig>& builder)
{
    builder.Add("AnimationName", &DravonAutoAnimationPlayComponentConfig::m_animationName);
}

DravonComponent* DravonAutoAnimationPlayComponentConfig::CreateComponent(i32 variant)
{
    (void)variant;
    return new DravonAutoAnimationPlayComponent(this);
}

DravonAutoAnimationPlayComponent::DravonAutoAnimationPlayComponent(
    DravonAutoAnimationPlayComponentConfig* config)
    : RTTIReflected(kRTTIClassName, config)
{
}

void DravonAutoAnimationPlayComponent::OnAddToHost(DravonComponentHost& host)
{
    DravonComponent::OnAddToHost(host);
    const auto* config = static_cast<const DravonAutoAnimationPlayComponentConfig*>(GetConfig());
    const auto* entity = dynamic_cast<const DravonGameEntity*>(&host);
    // Both are needed, the configuration for the name and the entity for the mesh; a host of
    // another kind plays nothing.
    if (config == nullptr || entity == nullptr)
        return;
    MeshEntity* mesh = entity->GetCollidableChild();
    if (mesh == nullptr)
        return;
    AnimationParams params;
    // The flags are added with OR, so whatever the default parameters already carry stays set.
    params.Flags |= ANIMFLAG_LOOP | ANIMFLAG_POSITIONDRIVE | ANIMFLAG_ROTATIONDRIVE;
    // A mesh without the animation or the node logs it and plays nothing.
    mesh->StartAnimation("root", config->m_animationName.c_str(), &params);
}
