// The walking world rebuilt when the rooms change, the doors and dwellers
// placed on its graph, and the camera limits recomputed or reset.
#include "core/log/GameConsole.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonRoomEntity.h"
#include "game/entities/DravonTemplateTypes.h"
#include "game/items/DravonItemEntity.h"
#include "game/movement/Dravon.h"
#include "game/movement/DravonWalkingGraphRecords.h"
#include "game/shelter/DravonScene.h"
#include "resources/templates/EntityTemplate.h"
#include "scene/EntityManager.h"
#include "scene/entities/Entity.h"
#include "script/LuaWrapper.h"

namespace
{
constexpr const char* kRebuildDoorTag = "Door";
constexpr const char* kRebuildKeepPlaceTag = "NOREPOSITION";
constexpr const char* kRebuildEvaluatorsMethod = "RecreateWalkingLinkEvaluators";

bool RebuildIsExactRoom(const Entity& entity)
{
    // Compares the template's own type and not the kind, so an entity of a type derived from the
    // room goes among the other entities.
    const EntityTemplate* entityTemplate = entity.GetTemplate();
    return entityTemplate != nullptr && entityTemplate->GetTypeId() == DRAVON_TEMPLATE_ROOMENTITY &&
           DravonRoomEntity::From(const_cast<Entity*>(&entity)) != nullptr;
}
} // namespace

// Works in a fixed order: sort the live entities into rooms and others, take the others out of the
// old cells, replace the world, enter them again, then place doors and dwellers. It does nothing
// before the scene is initialised or while there is no world.
void DravonScene::RecalculateRoomsAndWalkLinks()
{
    if (!m_initialised || m_world == nullptr)
        return;
    GameConsole::PrintMessage(0, 0, "DravonScene::RecalculateRoomsAndWalkLinks()");
    const Entity* root = GetEntityManager().GetRootEntity();
    m_rooms.Clear();
    // Held as safe pointers because the script calls further down may destroy entities; each loop
    // therefore reads its slot anew and skips null.
    DynarraySafe<SafePointer<DravonGameEntity>> others;
    for (Entity* entity : GetLiveEntities())
    {
        if (root == nullptr || !entity->IsDescendantOf(root))
            continue;
        if (RebuildIsExactRoom(*entity))
            m_rooms.Add(SafePointer<DravonRoomEntity>(DravonRoomEntity::From(entity)));
        else if (DravonGameEntity* gameEntity = DravonGameEntity::From(entity))
            others.Add(SafePointer<DravonGameEntity>(gameEntity));
    }
    // Out of this scene's own cells (the entity's LeaveWorldCell would ask
    // the running scene's world).
    for (i32 i = 0; i < others.Size(); ++i)
    {
        DravonGameEntity* live = others[i].Get();
        if (live == nullptr)
            continue;
        // The cell is kept here before the entity's pointer is cleared, since LeaveCell still
        // needs it. This must happen while the old world exists.
        DravonCellDescriptor* cell = live->GetCurrentCell();
        live->SetCurrentCell(nullptr);
        if (cell != nullptr)
            m_world->LeaveCell(live, cell);
    }
    // The old world's cells and evaluators go with it: nobody points into
    // it any more.
    delete m_world;
    // Between the delete and this assignment m_world points to freed memory, so nothing that reads
    // it may be placed in between.
    m_world = new Dravon();
    m_world->RecalculateWalkingGraph(m_rooms);
    BuildFloorAreas();
    // The new floor areas are lit as the start-up lit them: without the
    // marks every area of the shelter would darken after a rebuild.
    MarkLitFloorAreas();
    for (i32 i = 0; i < others.Size(); ++i)
    {
        DravonGameEntity* live = others[i].Get();
        if (live == nullptr)
            continue;
        // Only scripts that keep evaluators have the method; asking the
        // others would only log that they lack it.
        if (g_luaWrapper.HasClassMethod(static_cast<ScriptObject*>(live), live->GetLuaClassName(),
                                        kRebuildEvaluatorsMethod))
            live->RecreateWalkingLinkEvaluators(live);
        // The slot is read again instead of using `live`, because the script method just called
        // may have destroyed the entity.
        EnterWorldCell(others[i].Get());
    }
    // Both steps look up nodes, so they must follow the rebuilding of the graph. The doors have to
    // be assigned anew because the world that held them is gone.
    RegisterDoors();
    SnapDwellersToGraph();
}

// Ties each tagged item to the walking node closest to it on the ground plane. A door with no node
// near enough is left unassigned.
void DravonScene::RegisterDoors()
{
    if (m_world == nullptr)
        return;
    const NameString doorTag(kRebuildDoorTag);
    for (i32 i = 0; i < m_items.Size(); ++i)
    {
        DravonItemEntity* door = m_items[i].Get();
        if (door == nullptr || !door->HasTagName(doorTag))
            continue;
        const Vector position = door->GetGlobalPosition();
        const i32 nodeIndex = m_world->FindClosestWalkingNode2D(position.x, position.z, false);
        const DravonWalkingNode* node = m_world->GetNode(nodeIndex);
        // Also covers a search that found no node, since its index is passed to GetNode unchecked.
        if (node == nullptr)
            continue;
        const float dx = node->Position[0] - position.x;
        const float dz = node->Position[2] - position.z;
        // Both sides are squared distances, so the constant must be changed as a square: a reach
        // of 2 would be written as 4.
        if (dx * dx + dz * dz < kDoorNodeSquaredDistance)
            m_world->AssignDoorsToNodes(nodeIndex, door);
    }
}

// Moves the living dwellers onto the new graph. The dead stay where they lie, and the tag lets a
// dweller keep its place.
void DravonScene::SnapDwellersToGraph()
{
    if (m_world == nullptr)
        return;
    const NameString keepPlaceTag(kRebuildKeepPlaceTag);
    for (i32 i = 0; i < m_dwellers.Size(); ++i)
    {
        DravonGameEntity* dweller = m_dwellers[i].Get();
        if (dweller == nullptr || dweller->IsDead() || dweller->HasTagName(keepPlaceTag))
            continue;
        const Vector position = dweller->GetGlobalPosition();
        // Unlike the search for doors, this one takes the height into account, so a dweller is
        // matched with a node of its own storey.
        const DravonWalkingNode* node =
            m_world->GetNode(m_world->FindClosestWalkingNode(position.x, position.y, position.z, false));
        // Only x and z come from the node, while y is set to 0: a node at (3, 0.2, 5) puts the
        // dweller at (3, 0, 5).
        if (node != nullptr)
            dweller->SetGlobalPosition(Vector(node->Position[0], 0.0f, node->Position[2], 1.0f));
    }
}

// Returns true when no entity supplied limits and the defaults were put in place, and false when
// limits were found.
bool DravonScene::RecalculateCameraLimits()
{
    // The unit cube serves as the mark for "nothing found yet" and is compared again after the
    // loop, so both places must use the same value.
    m_cameraLimits = BoundingBox4::UNITCUBE3D;
    m_hasCameraLimits = false;
    const Entity* root = GetEntityManager().GetRootEntity();
    for (Entity* entity : GetLiveEntities())
    {
        if (root != nullptr && entity->IsDescendantOf(root))
            TakeCameraLimits(entity);
    }
    if (m_cameraLimits == BoundingBox4::UNITCUBE3D)
    {
        ResetCameraLimits();
        return true;
    }
    return false;
}

// A cube centred on the origin, reaching the default limit each way. The flag is cleared so that
// these bounds are not taken for limits supplied by the scene.
void DravonScene::ResetCameraLimits()
{
    m_cameraLimits.min = Vector(-kDefaultCameraLimit, -kDefaultCameraLimit, -kDefaultCameraLimit, 1.0f);
    m_cameraLimits.max = Vector(kDefaultCameraLimit, kDefaultCameraLimit, kDefaultCameraLimit, 1.0f);
    m_hasCameraLimits = false;
}
