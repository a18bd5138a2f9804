/*
 * Runs a spawner that fires once, either when its gameplay timer runs out or when a tagged visitor
 * stands in its trigger. The trigger is looked up on attach, and each update event then checks the
 * timer before the trigger. Either way leads to Fire, which marks the component as fired, lets
 * Spawn create the entity and hands the spawner to the running scene for removal. Spawning can run
 * scripts, so entities used after such a step are held through safe pointers.
 */
#include "game/entities/components/DravonSpawnEntityComponent.h"

#include "app/game/Game.h"
#include "audio/SoundEntriesContainer.h"
#include "core/log/GameConsole.h"
#include "game/config/DravonMainParams.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/entities/DravonTemplateTypes.h"
#include "game/shelter/DravonScene.h"
#include "reflection/TemplateTypeTable.h"
#include "scene/EntityManager.h"
#include "scene/triggers/TriggerEntity.h"

static const RTTIRegistration<DravonSpawnEntityComponentConfig> s_spawnEntityConfigRegistration;
static const RTTIRegistration<DravonSpawnEntityComponent> s_spawnEntityComponentRegistration;

namespace
{
// The spawn sound plays as a plain 2D sound at once, at the entry's volume.
constexpr i32 kSpawnSoundChannel = 0;
constexpr float kSpawnSoundStartDelay = 0.0f;
constexpr float kSpawnSoundVolume = 1.0f;
} // namespace

void DravonSpawnEntityComponentConfig::RegisterRTTI(
    RTTIClassBuilder<DravonSpawnEntityComponentConfig>& builder)
{
    using C = DravonSpawnEntityComponentConfig;
    builder.Add("TemplateName", &C::m_templateName);
    builder.Add("SpawnAfterTime", &C::m_spawnAfterTime);
    builder.Add("NameOfTriggerEnablingSpawn", &C::m_nameOfTriggerEnablingSpawn);
    builder.Add("TriggerEnablingTags", &C::m_triggerEnablingTags);
}

DravonComponent* DravonSpawnEntityComponentConfig::CreateComponent(i32 variant)
{
    (void)variant;
    return new DravonSpawnEntityComponent(this);
}

DravonSpawnEntityComponent::DravonSpawnEntityComponent(DravonSpawnEntityComponentConfig* config)
    : RTTIReflected(kRTTIClassName, config)
{
    SubscribeTo(DRAVON_EVENT_UPDATE);
}

const DravonSpawnEntityComponentConfig& DravonSpawnEntityComponent::Config() const
{
    // The cast holds because the constructor takes no other configuration type. The result is
    // dereferenced unchecked, so the component needs a configuration; CreateComponent passes its
    // own.
    return *static_cast<const DravonSpawnEntityComponentConfig*>(GetConfig());
}

void DravonSpawnEntityComponent::OnAddToHost(DravonComponentHost& host)
{
    DravonComponent::OnAddToHost(host);
    // Cleared first, so that an attach that finds no fitting trigger does not keep one from an
    // earlier attach. The counted time and the fired mark are left as they are.
    m_trigger = nullptr;
    const NameString& triggerName = Config().m_nameOfTriggerEnablingSpawn;
    if (triggerName.IsEmpty())
        return;
    Entity* found = GetEntityManager().FindEntityByName(triggerName.c_str());
    // The kind is tested before the conversion: a name may belong to an entity that is no trigger,
    // and then the spawner has only its timer.
    if (found != nullptr && found->IsKindOf(ENTITY_TRIGGER))
        m_trigger = TriggerEntity::From(found);
}

TriggerEntity* DravonSpawnEntityComponent::GetTrigger() const
{
    return m_trigger.Get();
}

void DravonSpawnEntityComponent::HandleGameEvent(DravonComponentHost& host, i32 eventId, void* payload,
                                                 void* result)
{
    (void)payload;
    (void)result;
    if (eventId != DRAVON_EVENT_UPDATE || m_fired)
        return;
    auto* spawner = dynamic_cast<DravonGameEntity*>(&host);
    if (spawner == nullptr)
        return;
    const DravonSpawnEntityComponentConfig& config = Config();
    if (config.m_spawnAfterTime >= 0.0f)
    {
        // Time is counted only while a timer is configured. With a limit of 10 and updates of 0.5
        // seconds the sum reaches 10 on the 20th update, which fires; a limit of 0 fires on the
        // first update.
        m_elapsed += GetGame().GetGameplayTimer().GetElapsedGameTime();
        if (m_elapsed >= config.m_spawnAfterTime)
        {
            Fire(*spawner);
            // Leaving here keeps the trigger check from firing a second time in the same update.
            return;
        }
    }
    if (IsTriggerEnabled())
        Fire(*spawner);
}

bool DravonSpawnEntityComponent::IsTriggerEnabled() const
{
    TriggerEntity* trigger = m_trigger.Get();
    if (trigger == nullptr)
        return false;
    // With no tags listed the inner loop never matches, so the trigger cannot fire the spawner,
    // whoever stands in it.
    const DynarraySafe<NameString>& tags = Config().m_triggerEnablingTags;
    for (i32 index = 0; index < trigger->GetEntitiesInsideCount(); ++index)
    {
        Entity* inside = trigger->GetEntityInside(index);
        if (inside == nullptr || !inside->IsKindOf(DRAVON_TEMPLATE_GAMEENTITY))
            continue;
        const DravonGameEntity* visitor = DravonGameEntity::From(inside);
        if (visitor == nullptr)
            continue;
        for (const NameString& tag : tags)
        {
            if (visitor->HasTagName(tag))
                return true;
        }
    }
    return false;
}

void DravonSpawnEntityComponent::Fire(DravonGameEntity& spawner)
{
    // Set before Spawn, so that an update event reaching this component while scripts run there
    // cannot fire it again.
    m_fired = true;
    // Spawn may run scripts that destroy the spawner.
    SafePointer<DravonGameEntity> alive(&spawner);
    Spawn(spawner);
    DravonGameEntity* live = alive.Get();
    if (live == nullptr)
        return;
    // Fire runs inside the spawner's own update event, so the removal is scheduled with the scene
    // instead of being done on the spot.
    if (DravonScene* scene = GetRunningDravonScene())
        scene->ScheduleKill(live);
}

void DravonSpawnEntityComponent::Spawn(DravonGameEntity& spawner)
{
    const NameString& templateName = Config().m_templateName;
    // Spawn reports no result: with an empty name, or when creation fails below, Fire still goes
    // on to schedule the spawner's removal.
    if (templateName.IsEmpty())
        return;
    Entity* created = GetEntityManager().CreateEntityInGame(templateName.c_str(), nullptr,
                                                            spawner.GetGlobalLocationMatrix(), 0);
    if (created == nullptr)
        return;
    GameConsole::PrintMessage(kLogSuccess, kChannelGeneral, "Spawner %s spawned %s as %s",
                              spawner.GetName().c_str(), templateName.c_str(), created->GetName().c_str());

    // Taken before AddEntity, and the only way the new entity is reached afterwards. The event
    // follows the adding, so its handlers run with the entity already handed to the scene; without
    // a running scene the event is sent all the same.
    SafePointer<Entity> spawned(created);
    if (DravonScene* scene = GetRunningDravonScene())
        scene->AddEntity(created);
    if (DravonGameEntity* spawnedEntity = DravonGameEntity::From(spawned.Get()))
        spawnedEntity->SendGameEvent(DRAVON_EVENT_ONSPAWNEDONSCENEFROMSPAWNPOINT, nullptr, true);

    // An empty name configures no sound; the container would report it as a
    // missing entry on every spawn.
    const NameString& soundName = GetDravonMainParams().m_entitySpawnSoundEntryName;
    if (soundName.IsEmpty())
        return;
    // The sound entries log missing entries but not plays.
    const u32 soundId = SoundEntriesContainer::PlaySoundEntry(
        soundName.c_str(), nullptr, kSpawnSoundChannel, kSpawnSoundStartDelay, kSpawnSoundVolume, nullptr, 0);
    GameConsole::PrintMessage(kLogSuccess, kChannelGeneral, "Spawn sound entry %s %s", soundName.c_str(),
                              soundId != 0 ? "played" : "did not play");
}
