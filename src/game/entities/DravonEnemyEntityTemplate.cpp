/*
 * Registers the enemy template type and its one tunable property with reflection, recognises such
 * templates behind plain template pointers and creates their entities.
 */
#include "game/entities/DravonEnemyEntityTemplate.h"

#include "game/entities/DravonEnemyEntity.h"
#include "game/entities/DravonTemplateTypes.h"

#include <new>

static const RTTIRegistration<DravonEnemyEntityTemplate> s_enemyEntityTemplateRegistration;

void DravonEnemyEntityTemplate::RegisterRTTI(RTTIClassBuilder<DravonEnemyEntityTemplate>& builder)
{
    builder.Add("Ghost visualization range", &DravonEnemyEntityTemplate::m_ghostVisualizationRange);
}

DravonEnemyEntityTemplate::DravonEnemyEntityTemplate()
{
    // The base constructors have already run, so this kind replaces any they set.
    SetTypeId(DRAVON_TEMPLATE_ENEMYENTITY);
}

DravonEnemyEntityTemplate* DravonEnemyEntityTemplate::Of(EntityTemplate* entityTemplate)
{
    if (entityTemplate == nullptr || !entityTemplate->GetRTTIClass()->IsKindOf(GetStaticRTTIClass()))
        return nullptr;
    return static_cast<DravonEnemyEntityTemplate*>(entityTemplate);
}

const DravonEnemyEntityTemplate* DravonEnemyEntityTemplate::Of(const EntityTemplate* entityTemplate)
{
    // The cast picks the non-const overload; without it this function would call itself forever.
    return Of(const_cast<EntityTemplate*>(entityTemplate));
}

Entity* DravonEnemyEntityTemplate::CreateEntity()
{
    // Yields null when memory runs out.
    return new (std::nothrow) DravonEnemyEntity();
}
