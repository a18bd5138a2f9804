/*
 * Creates the box entity from the configured template, checks that it really is an item entity and
 * hands it to the running scene. Each failure is logged and gives null.
 */
#include "game/items/DravonDroppedItemBox.h"

#include "core/log/GameConsole.h"
#include "game/config/DravonGraphicsConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/shelter/DravonScene.h"
#include "scene/EntityManager.h"

DravonItemEntity* CreateDroppedItemBox(const Matrix& location)
{
    const NameString& templateName = GetDravonGraphicsConfig().m_droppedItemTemplate;
    if (templateName.IsEmpty())
    {
        GameConsole::PrintErrorMessage(kChannelGeneral, "[DroppedItemBox] No \"DroppedItemTemplate\" is set");
        return nullptr;
    }
    EntityManager& entities = GetEntityManager();
    Entity* created = entities.CreateEntityInGame(templateName.c_str(), nullptr, location, 0);
    DravonItemEntity* box = DravonItemEntity::From(created);
    if (box == nullptr)
    {
        // Null here means either that nothing was created or that the entity is of another kind;
        // only the second leaves something to destroy.
        if (created != nullptr)
            entities.DestroyEntity(created);
        GameConsole::PrintErrorMessage(kChannelGeneral, "[DroppedItemBox] \"%s\" gives no item entity",
                                       templateName.c_str());
        return nullptr;
    }
    // Without a running scene the box is still returned.
    if (DravonScene* scene = GetRunningDravonScene())
        scene->AddEntity(box);
    return box;
}
