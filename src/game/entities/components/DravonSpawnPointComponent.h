#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonComponentConfig.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

class DravonGameEntity;
struct DravonGatherSpawnPointsRequest;

// A place where entities are put when a scene sets up: it serves either one
// group of entities (`Use Group`, `Group name`) or is reserved for the
// entities it names (`Entity Names`).
class DravonSpawnPointComponentConfig
    : public RTTIReflected<DravonSpawnPointComponentConfig, DravonComponentConfig>
{
public:
    static constexpr const char* kRTTIClassName = "DravonSpawnPointComponentConfig";
    static void RegisterRTTI(RTTIClassBuilder<DravonSpawnPointComponentConfig>& builder);

    const char* GetClassName() const override { return kRTTIClassName; }
    // A DravonSpawnPointComponent pointing at this configuration.
    DravonComponent* CreateComponent(i32 variant) override;

    // Answer by group rather than by entity name.
    bool m_useGroup = true;
    NameString m_groupName;
    // The entities this spawn point is reserved for.
    DynarraySafe<NameString> m_entityNames;
};

// Marks its entity as a spawn point of the running scene (tag "SpawnPoint")
// and answers DRAVON_EVENT_GATHERSPAWNPOINTS (195): a group point adds itself
// for its group; a reserved point for one of its entities replaces every
// candidate gathered so far and ends the gathering, so it wins over group
// and free points and over later reserved ones; a point without `Use Group`
// accepts a request with an empty entity name.
class DravonSpawnPointComponent : public RTTIReflected<DravonSpawnPointComponent, DravonComponent>
{
public:
    static constexpr const char* kRTTIClassName = "DravonSpawnPointComponent";
    static constexpr bool kRTTICreatable = false;
    static void RegisterRTTI(RTTIClassBuilder<DravonSpawnPointComponent>&) {}

    // Subscribes to DRAVON_EVENT_GATHERSPAWNPOINTS.
    explicit DravonSpawnPointComponent(DravonSpawnPointComponentConfig* config);

    // The running scene lists the entity as a spawn point; the entity gets
    // the tag "SpawnPoint".
    void OnAddToHost(DravonComponentHost& host) override;
    void HandleGameEvent(DravonComponentHost& host, i32 eventId, void* payload,
                         void* result) override;

    // A later visit of a location: `entity` (a game entity placed at spawn
    // points) moves and turns to a spawn point answering its spawn entry
    // (DravonGameEntity::PlaceAtSpawnPoint), and that spawn point serves no
    // one else: it leaves the scene at once. False, with the warning "Entity
    // has no associated spawn points", when none answers.
    static bool ReplaceAtSpawnPoint(DravonGameEntity& entity);

private:
    void Answer(DravonGameEntity& spawnPoint, DravonGatherSpawnPointsRequest& request) const;
};
