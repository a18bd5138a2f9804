/*
 * Supplies the shared test doubles for entity tests. RecordingServices takes the place of the
 * scene: entities call it through the installed EntityServices, and it notes the requests in
 * public fields that tests read or reset. Lookups scan the live entities, so no index has to be
 * kept. HookedEntity notes its own virtual hooks and can start a second move from inside a
 * location change.
 */
#pragma once
#include "scene/entities/Entity.h"
#include "scene/entities/EntityServices.h"

#include <string>
#include <vector>

namespace entitytest
{
// Scene services that record what entities ask of them: names are looked up
// among the live entities, grid calls and replication queueing are counted.
// Installed for the object's lifetime.
class RecordingServices : public EntityServices
{
public:
    // Installation is global, so only one may exist at a time. Declare it before the entities, so
    // that it is still installed when they end.
    RecordingServices() { EntityServices::Install(this); }
    ~RecordingServices() override { EntityServices::Install(nullptr); }
    // A copy would uninstall the services for everyone when it is destroyed, so copying is ruled
    // out.
    RecordingServices(const RecordingServices&) = delete;
    RecordingServices& operator=(const RecordingServices&) = delete;

    Entity* GetRootEntity() override { return Root; }
    Entity* FindEntityByGUID(const SimpleGUID& guid) override
    {
        // The first match in the live list wins if several entities share a GUID.
        for (Entity* entity : GetLiveEntities())
        {
            if (entity->GetGUID() == guid)
                return entity;
        }
        return nullptr;
    }
    Entity* FindEntityByName(const char* name) override
    {
        for (Entity* entity : GetLiveEntities())
        {
            // Unnamed entities are skipped, so an empty name finds nothing.
            if (!entity->GetName().IsEmpty() && entity->GetName().Equals(name))
                return entity;
        }
        return nullptr;
    }
    void AddToNameIndex(Entity&) override {}
    void RemoveFromNameIndex(Entity&) override {}
    void AddToGUIDIndex(Entity&) override {}
    void RemoveFromGUIDIndex(Entity&) override {}
    u32 OnEntityConstructed(Entity&) override
    {
        ++CreatedSinceNewScene;
        // Ids start at 1 and keep rising. Freed ones are only noted in FreedIds and not handed out
        // again.
        return NextReusableId++;
    }
    void OnEntityDestroyed(Entity&, u32 reusableId) override { FreedIds.push_back(reusableId); }
    u32 GetCreatedSinceNewScene() override { return CreatedSinceNewScene; }
    // Releases at once, with no delay to the end of a frame, so the caller must not use the entity
    // afterwards.
    void DestroyEntity(Entity& entity) override { entity.Release(); }
    void NetDestroyWalk(Entity&) override {}
    void UpdateGridMembership(Entity&, const BoundingBox4& worldBox) override
    {
        ++GridUpdates;
        LastWorldBox = worldBox;
    }
    void RemoveFromGrid(Entity&) override { ++GridRemovals; }
    // Only layer 1 shows in the game, and it is also the current layer below.
    bool IsLayerVisibleInGame(u8 layer) override { return layer == 1; }
    u8 GetCurrentLayer() override { return 1; }
    // Queued and TornOff hold plain pointers without owning them. Entries stay after an entity is
    // released, so compare them but do not follow them.
    void MarkForReplication(Entity& entity) override { Queued.push_back(&entity); }
    void OnEntityTornOff(Entity& entity) override { TornOff.push_back(&entity); }

    // Null unless a test sets it; not owned.
    Entity* Root = nullptr;
    u32 CreatedSinceNewScene = 0;
    u32 NextReusableId = 1;
    std::vector<u32> FreedIds;
    int GridUpdates = 0;
    int GridRemovals = 0;
    BoundingBox4 LastWorldBox;
    std::vector<Entity*> Queued;
    std::vector<Entity*> TornOff;
};

// An entity that records its ghost-mode and location hooks and can move
// another entity from its location hook.
class HookedEntity : public Entity
{
public:
    void OnGhostModeOn() override { Calls.push_back("GhostOn"); }
    void OnGhostModeOff() override { Calls.push_back("GhostOff"); }
    void OnLocationChanged() override
    {
        ++LocationChanges;
        // The base class handles the change first, and only then is the follower moved.
        Entity::OnLocationChanged();
        if (Follower != nullptr)
        {
            Entity* follower = Follower;
            Follower = nullptr; // one nested move per change
            // Follower was cleared before this move, so a chain that leads back here stops instead
            // of recursing. The follower lands 10 units above this entity.
            follower->SetGlobalPosition(GetGlobalPosition() + Vector(0.0f, 10.0f, 0.0f, 0.0f));
        }
    }

    std::vector<std::string> Calls;
    int LocationChanges = 0;
    // Not owned, and used up by one location change: set it again for each nested move.
    Entity* Follower = nullptr;
};
} // namespace entitytest
