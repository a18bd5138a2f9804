/*
 * Creates entities for templates and passes template property changes on to the live entities
 * using that template. Creation by class name goes through the class factory and accepts only
 * results that really are entities; failure is logged and returned as null.
 */
#include "scene/hooks/SceneTemplateHooks.h"

#include "core/log/GameConsole.h"
#include "core/weak/SafePointer.h"
#include "reflection/ClassFactory.h"
#include "resources/templates/EntityTemplate.h"
#include "scene/entities/Entity.h"

#include <new>

Entity* SceneTemplateHooks::CreatePlainEntity(EntityTemplate& entityTemplate)
{
    (void)entityTemplate;
    // Returns null instead of throwing when memory runs out, so the caller has to check the
    // result.
    return new (std::nothrow) Entity();
}

Entity* CreateEntityByClassName(EntityTemplate& entityTemplate, const char* className)
{
    RTTIPolyBaseClass* created = ClassFactory::Create(className);
    if (Entity* entity = dynamic_cast<Entity*>(created))
        return entity;
    // Reached when the factory returned null or an object that is not an Entity; the latter would
    // leak without this, and deleting null does nothing.
    delete created;
    GameConsole::PrintErrorMessage(kChannelEngine,
                                   "Cannot create %s for template %s: the class is not registered",
                                   className != nullptr ? className : "",
                                   entityTemplate.GetName() != nullptr ? entityTemplate.GetName() : "");
    return nullptr;
}

Entity* SceneTemplateHooks::CreateEntityOfClass(EntityTemplate& entityTemplate, const char* className)
{
    return CreateEntityByClassName(entityTemplate, className);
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
        // An earlier entity's reaction may have destroyed this one, in which case the weak pointer
        // yields null and it is skipped.
        if (Entity* entity = entry.Get())
            entity->OnTemplateModified(propertyName);
    }
}
