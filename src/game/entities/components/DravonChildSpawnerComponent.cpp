/*
 * Builds a second entity from a template and hangs it under the host when the component is
 * attached. The path is one way: create under the parent, set the scale, then hand the child to
 * the running scene. Nothing is remembered, so detaching the component does not touch the child
 * here.
 */
#include "game/entities/components/DravonChildSpawnerComponent.h"

#include "core/math/Matrix.h"
#include "core/weak/SafePointer.h"
#include "game/entities/DravonGameEntity.h"
#include "game/shelter/DravonScene.h"
#include "scene/EntityManager.h"

static const RTTIRegistration<DravonChildSpawnerComponentConfig> s_childSpawnerConfigRegistration;
static const RTTIRegistration<DravonChildSpawnerComponent> s_childSpawnerComponentRegistration;

void DravonChildSpawnerComponentConfig::RegisterRTTI(
    RTTIClassBuilder<DravonChildSpawnerComponentConfig>& builder)
{
    using C = DravonChildSpawnerComponentConfig;
    builder.Add("ChildTemplateName", &C::m_childTemplateName);
    builder.Add("GlobalScale", &C::m_globalScale);
}

DravonComponent* DravonChildSpawnerComponentConfig::CreateComponent(i32 variant)
{
    (void)variant;
    return new DravonChildSpawnerComponent(this);
}

DravonChildSpawnerComponent::DravonChildSpawnerComponent(DravonChildSpawnerComponentConfig* config)
    : RTTIReflected(kRTTIClassName, config)
{
}

void DravonChildSpawnerComponent::OnAddToHost(DravonComponentHost& host)
{
    DravonComponent::OnAddToHost(host);
    auto* parent = dynamic_cast<DravonGameEntity*>(&host);
    const auto& config = *static_cast<const DravonChildSpawnerComponentConfig*>(GetConfig());
    // No template configured: nothing to make (and nothing to report).
    if (parent == nullptr || config.m_childTemplateName.IsEmpty())
        return;
    Entity* child =
        GetEntityManager().CreateEntityInGame(config.m_childTemplateName.c_str(), parent, Matrix::ONE, 0);
    if (child == nullptr)
        return;
    // This is the world scale, not one relative to the parent: under a parent scaled by 2, a value
    // of 1 still gives a child of world scale 1. It is set before the scene receives the child.
    child->SetGlobalScale(config.m_globalScale);
    // Without a running scene the child still exists under its parent, but no scene sets it up.
    if (DravonScene* scene = GetRunningDravonScene())
        scene->AddEntity(child);
}
