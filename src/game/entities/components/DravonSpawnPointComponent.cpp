/*
 * Makes a game entity available as a spawn point and answers requests that gather candidates for a
 * placement. On attach the entity is listed with the running scene and tagged; later each gather
 * event lets it add itself to the request's shared candidate list. The points do not know of each
 * other: they work together only through that list and the request's done flag, so a reserved
 * point can settle the matter for all.
 */
#include "game/entities/components/DravonSpawnPointComponent.h"

#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/entities/DravonGatherSpawnPointsRequest.h"
#include "game/shelter/DravonScene.h"

static const RTTIRegistration<DravonSpawnPointComponentConfig> s_spawnPointConfigRegistration;
static const RTTIRegistration<DravonSpawnPointComponent> s_spawnPointComponentRegistration;

void DravonSpawnPointComponentConfig::RegisterRTTI(RTTIClassBuilder<DravonSpawnPointComponentConfig>& builder)
{
    using C = DravonSpawnPointComponentConfig;
    builder.Add("Use Group", &C::m_useGroup);
    builder.Add("Group name", &C::m_groupName);
    builder.Add("Entity Names", &C::m_entityNames);
}

DravonComponent* DravonSpawnPointComponentConfig::CreateComponent(i32 variant)
{
    (void)variant;
    return new DravonSpawnPointComponent(this);
}

DravonSpawnPointComponent::DravonSpawnPointComponent(DravonSpawnPointComponentConfig* config)
    : RTTIReflected(kRTTIClassName, config)
{
    SubscribeTo(DRAVON_EVENT_GATHERSPAWNPOINTS);
}

void DravonSpawnPointComponent::OnAddToHost(DravonComponentHost& host)
{
    DravonComponent::OnAddToHost(host);
    auto* spawnPoint = dynamic_cast<DravonGameEntity*>(&host);
    if (spawnPoint == nullptr)
        return;
    // Listing needs a running scene, but the tag below is added with or without one.
    if (DravonScene* scene = GetRunningDravonScene())
        scene->AddSpawnPoint(spawnPoint);
    spawnPoint->AddTag(NameString("SpawnPoint"));
}

void DravonSpawnPointComponent::HandleGameEvent(DravonComponentHost& host, i32 eventId, void* payload,
                                                void* result)
{
    (void)result;
    if (eventId != DRAVON_EVENT_GATHERSPAWNPOINTS || payload == nullptr)
        return;
    auto* spawnPoint = dynamic_cast<DravonGameEntity*>(&host);
    if (spawnPoint != nullptr)
        Answer(*spawnPoint, *static_cast<DravonGatherSpawnPointsRequest*>(payload));
}

void DravonSpawnPointComponent::Answer(DravonGameEntity& spawnPoint,
                                       DravonGatherSpawnPointsRequest& request) const
{
    // Once a reserved point has set done, the points asked after it leave the list alone.
    if (request.done || request.spawnPoints == nullptr)
        return;
    const auto& config = *static_cast<const DravonSpawnPointComponentConfig*>(GetConfig());
    DynarraySafe<SafePointer<Entity>>& candidates = *request.spawnPoints;
    if (config.m_useGroup)
    {
        // A grouped point goes by firstName alone: secondName and its own entity names play no
        // part, and a different group adds nothing.
        if (config.m_groupName == request.firstName)
            candidates.Add(SafePointer<Entity>(&spawnPoint));
        return;
    }
    if (request.secondName.IsEmpty())
    {
        candidates.Add(SafePointer<Entity>(&spawnPoint));
        return;
    }
    // A point outside any group offers itself to every request without a secondName, but to one
    // with a secondName only if it lists that name.
    for (const NameString& reserved : config.m_entityNames)
    {
        if (reserved != request.secondName)
            continue;
        // The reserved point becomes the sole candidate. If a grouped point had already added
        // itself for firstName, it is dropped here, and done keeps later ones out, so the result
        // does not depend on the order of asking unless several points list the same name.
        candidates.Clear();
        candidates.Add(SafePointer<Entity>(&spawnPoint));
        request.done = true;
        return;
    }
}

bool DravonSpawnPointComponent::ReplaceAtSpawnPoint(DravonGameEntity& entity)
{
    Entity* chosen = entity.PlaceAtSpawnPoint();
    // Without a chosen point nothing is removed and the caller gets false. True means the entity
    // was placed, also when no scene is running and the point therefore stays.
    if (chosen == nullptr)
        return false;
    // Destroyed rather than only unlisted: the set-up destroys the spawn
    // points left over anyway, and a used one must not be chosen again.
    if (DravonScene* scene = GetRunningDravonScene())
        scene->RemoveEntityNow(chosen);
    return true;
}
