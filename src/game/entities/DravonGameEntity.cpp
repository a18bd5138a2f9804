#include "game/entities/DravonGameEntity.h"

#include "game/entities/DravonGameEntityTemplate.h"

static const RTTIRegistration<DravonGameEntity> s_gameEntityRegistration;

void DravonGameEntity::RegisterRTTI(RTTIClassBuilder<DravonGameEntity>&) {}

DravonGameEntity::DravonGameEntity()
{
    SetGroup(GetGroup() | DRAVON_GROUP_GAMEENTITY | DRAVON_GROUP_VISIBLETOSENSORS);
}

// The components go while the entity is still whole: their last hooks may
// look at it.
DravonGameEntity::~DravonGameEntity()
{
    RemoveAllComponents();
}

DravonGameEntity* DravonGameEntity::From(Entity* entity)
{
    if (entity == nullptr || !entity->GetRTTIClass()->IsKindOf(GetStaticRTTIClass()))
        return nullptr;
    return static_cast<DravonGameEntity*>(entity);
}

const DravonGameEntity* DravonGameEntity::From(const Entity* entity)
{
    return From(const_cast<Entity*>(entity));
}

DravonGameEntityTemplate* DravonGameEntity::GetGameTemplate() const
{
    return DravonGameEntityTemplate::Of(GetTemplate());
}

void DravonGameEntity::OnPreDeserialize(u32 mode)
{
    CompoundEntity::OnPreDeserialize(mode);
}

void DravonGameEntity::OnPostDeserialize(u32 mode)
{
    CompoundEntity::OnPostDeserialize(mode);
}

void DravonGameEntity::OnPreSerialize(u32 mode)
{
    CompoundEntity::OnPreSerialize(mode);
}

void DravonGameEntity::Release()
{
    CompoundEntity::Release();
}

void DravonGameEntity::InitFromTemplate(EntityTemplate* entityTemplate, u32 flags)
{
    CompoundEntity::InitFromTemplate(entityTemplate, flags);
}

void DravonGameEntity::OnSceneLoaded()
{
    CompoundEntity::OnSceneLoaded();
}

void DravonGameEntity::PostUpdate() {}

void DravonGameEntity::OnChildAdded(Entity* child)
{
    CompoundEntity::OnChildAdded(child);
}

void DravonGameEntity::OnChildRemoved(Entity* child)
{
    CompoundEntity::OnChildRemoved(child);
}
