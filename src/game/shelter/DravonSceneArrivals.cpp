#include "game/shelter/DravonSceneArrivals.h"

#include "core/log/GameConsole.h"
#include "core/math/Matrix.h"
#include "game/entities/DravonGameEntity.h"
#include "game/shelter/DravonGameStateEntityState.h"
#include "game/shelter/DravonScene.h"
#include "scene/EntityManager.h"
#include "scene/entities/Entity.h"
#include "scene/layers/EntityLayer.h"
#include "scene/layers/EntityLayerGroup.h"
#include "scene/layers/EntityLayerSystem.h"

namespace SceneArrivals
{
constexpr const char* kEntranceName = "Entrance";
constexpr const char* kArrivalLayerName = "Default";
} // namespace SceneArrivals

Entity* FindScavengingEntrance()
{
    Entity* entrance = GetEntityManager().FindEntityByName(SceneArrivals::kEntranceName);
    if (entrance == nullptr)
        GameConsole::PrintErrorMessage(0, "Cannot find entitiy named 'Entrance'. It's required by the scavenging "
                                          "system");
    return entrance;
}

u8 FindRootLayerId(const char* name)
{
    const EntityLayerSystem* layers = GetEntityManager().GetLayerSystem();
    if (layers == nullptr || name == nullptr)
        return 0;
    const EntityLayer* layer = layers->GetRoot().FindLayer(name);
    return layer != nullptr ? layer->GetId() : 0;
}

Entity* CreateEntityFromSavedForm(const SimpleGUID& templateGUID, const Dynarray<char>& stateData,
                                  const SimpleGUID& guid)
{
    Entity* entity = GetEntityManager().CreateEntityInGame(templateGUID, nullptr, Matrix::ONE, 0);
    if (entity == nullptr)
        return nullptr;
    DravonGameStateEntityState::ReadEntityForm(*entity, stateData);
    entity->SetGUID(guid);
    return entity;
}

DravonGameEntity* CreateKeptCharacter(const SimpleGUID& guid, const SimpleGUID& templateGUID,
                                      const DravonGameStateEntityState* state)
{
    static const Dynarray<char> s_nothingRead;
    Entity* created = CreateEntityFromSavedForm(templateGUID, state != nullptr ? state->m_stateData : s_nothingRead,
                                                guid);
    if (created == nullptr)
        return nullptr;
    DravonGameEntity* character = DravonGameEntity::From(created);
    if (character == nullptr)
        created->DeleteMe();
    return character;
}

void JoinKeptCharacter(DravonGameEntity& character, const DravonGameStateEntityState* state)
{
    if (const u8 layer = FindRootLayerId(SceneArrivals::kArrivalLayerName); layer != 0)
        character.SetLayer(layer);
    if (DravonScene* scene = GetRunningDravonScene())
        scene->AddEntity(&character);
    if (state != nullptr)
        state->RestoreComponentStates(&character);
}

DravonGameEntity* BringKeptCharacterTo(const Entity& at, const SimpleGUID& guid, const SimpleGUID& templateGUID,
                                       const DravonGameStateEntityState* state)
{
    DravonGameEntity* character = CreateKeptCharacter(guid, templateGUID, state);
    if (character == nullptr)
        return nullptr;
    character->SetGlobalLocationMatrix(at.GetGlobalLocationMatrix());
    JoinKeptCharacter(*character, state);
    return character;
}
