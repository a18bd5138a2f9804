#include "scene/hooks/SceneTemplateHooks.h"

#include "core/weak/SafePointer.h"
#include "scene/entities/Entity.h"

#include <new>

Entity* SceneTemplateHooks::CreatePlainEntity(EntityTemplate& entityTemplate)
{
    (void)entityTemplate;
    return new (std::nothrow) Entity();
}

void SceneTemplateHooks::OnTemplateModified(EntityTemplate& entityTemplate, const char* propertyName)
{
    // The reactions may create or destroy entities: walk a weak copy.
    const Dynarray<Entity*>& live = GetLiveEntities();
    DynarraySafe<SafePointer<Entity>> entities;
    for (Entity* entity : live)
    {
        if (entity->GetTemplate() == &entityTemplate)
            entities.Add(SafePointer<Entity>(entity));
    }
    for (const SafePointer<Entity>& entry : entities)
    {
        if (Entity* entity = entry.Get())
            entity->OnTemplateModified(propertyName);
    }
}
