/*
 * Receives a fighter's game events and turns them into state changes, answers or calls into the
 * close-combat and shot rules. Questions are answered by writing into the sender's payload, while
 * orders and notices change the cooldown, the sighting count or the schedule that the component
 * keeps between events. An order to attack first asks the target whether it is already fighting,
 * then either starts the fight or leaves it scheduled. Attaching and detaching also switch the
 * entity's membership of the ATTACKABLE group.
 */
#include "game/characters/DravonCombatComponent.h"

#include "game/characters/DravonCloseCombatRecords.h"
#include "game/characters/DravonCombatComponentConfig.h"
#include "game/characters/DravonCombatQueries.h"
#include "game/characters/DravonDistantCombatInfo.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEntityGroups.h"
#include "game/entities/DravonGameEvents.h"
#include "game/entities/components/DravonDamageEvent.h"

#include <algorithm>

DravonCombatComponent::DravonCombatComponent(DravonCombatComponentConfig* config)
    : DravonComponent("DravonCombatComponent", config), m_combatConfig(config)
{
    // Each case in HandleGameEvent has its subscription here, so a new case needs a new line in
    // this list as well.
    SubscribeTo(DRAVON_EVENT_GETCOMBATINFO);
    SubscribeTo(DRAVON_EVENT_CALCULATEDISTANTCOMBAT);
    SubscribeTo(DRAVON_EVENT_BEGINCLOSECOMBAT);
    SubscribeTo(DRAVON_EVENT_FORCECLOSECOMBAT);
    SubscribeTo(DRAVON_EVENT_UPDATE);
    SubscribeTo(DRAVON_EVENT_GETCLOSECOMBATHITPROBINFO);
    SubscribeTo(DRAVON_EVENT_FINISHCLOSECOMBAT);
    SubscribeTo(DRAVON_EVENT_ISDURINGCLOSECOMBAT);
    SubscribeTo(DRAVON_EVENT_ISDURINGCOMBATCOOLDOWN);
    SubscribeTo(DRAVON_EVENT_REDUCEHP);
    SubscribeTo(DRAVON_EVENT_SHOTOCCURED);
    SubscribeTo(DRAVON_EVENT_TARGETTRULYINSIGHTRANGE);
    SubscribeTo(DRAVON_EVENT_TARGETTRULYOUTOFSIGHTRANGE);
    SubscribeTo(DRAVON_EVENT_GETTIMESINCEANYDWELLERINSIGHT);
    SubscribeTo(DRAVON_EVENT_NOTIFYCLOSECOMBAT);
    SubscribeTo(DRAVON_EVENT_SIMULATECLOSECOMBAT);
}

const DravonCombatComponentConfig& DravonCombatComponent::Settings() const
{
    // The defaults are built once and shared by all components without a configuration, which is
    // why callers can hold the returned reference.
    static const DravonCombatComponentConfig s_defaults;
    return m_combatConfig != nullptr ? *m_combatConfig : s_defaults;
}

DravonGameEntity* DravonCombatComponent::GetEntity() const
{
    // Null while there is no host, or when the host is not a game entity, so callers test the
    // result.
    return dynamic_cast<DravonGameEntity*>(GetHost());
}

void DravonCombatComponent::OnAddToHost(DravonComponentHost& host)
{
    DravonComponent::OnAddToHost(host);
    // Runs after the base's work because GetEntity depends on the host. The OR leaves the entity's
    // other groups as they are.
    if (DravonGameEntity* entity = GetEntity())
        entity->SetGroup(entity->GetGroup() | DRAVON_GROUP_ATTACKABLE);
}

void DravonCombatComponent::OnRemoveFromHost(DravonComponentHost& host)
{
    // Fetched before the base's work, since GetEntity may find no host once the component has been
    // detached. The pointer is then used to clear just the one group bit.
    DravonGameEntity* entity = GetEntity();
    DravonComponent::OnRemoveFromHost(host);
    if (entity != nullptr)
        entity->SetGroup(entity->GetGroup() & ~static_cast<u32>(DRAVON_GROUP_ATTACKABLE));
}

void DravonCombatComponent::AddCooldown(float seconds)
{
    // The controller hears of a cooldown once, as it begins.
    if (!(m_cooldown > 0.0f) && seconds > 0.0f)
    {
        // Sent before m_cooldown is raised below. A call with 0 or fewer seconds, or during a
        // running cooldown, sends nothing.
        if (DravonGameEntity* entity = GetEntity())
            entity->SendGameEvent(DRAVON_EVENT_BEGINCOMBATCOOLDOWN, nullptr, true);
    }
    // Cooldowns do not add up; the longer one wins. With 3 seconds left, a new 5 gives 5 and a new
    // 2 leaves 3.
    m_cooldown = std::max(m_cooldown, seconds);
}

void DravonCombatComponent::HandleGameEvent(DravonComponentHost& host, i32 eventId, void* payload,
                                            void* result)
{
    (void)host;
    (void)result;
    // The event id alone tells what the payload points to, and the casts below are unchecked, so a
    // sender must pass exactly the type its event expects.
    switch (eventId)
    {
    case DRAVON_EVENT_UPDATE:
        UpdateCombat();
        return;
    case DRAVON_EVENT_REDUCEHP:
        // Only the cooldown carried by the damage event is used here; the health itself is not
        // touched.
        if (payload != nullptr)
            AddCooldown(static_cast<const DravonDamageEvent*>(payload)->CooldownTime);
        return;
    case DRAVON_EVENT_SHOTOCCURED:
        m_lastShotTime = DravonCombatQueries::Now();
        return;
    case DRAVON_EVENT_TARGETTRULYINSIGHTRANGE:
    {
        const auto* seen = static_cast<const DravonGameEntity*>(payload);
        // Sightings of anyone but a dweller are ignored, here and in the matching loss below, so
        // that the count stays balanced.
        if (seen != nullptr && seen->IsInGroups(DRAVON_GROUP_DWELLER))
        {
            ++m_dwellersInSight;
            m_timeSinceAnyDwellerInSight = 0.0f;
        }
        return;
    }
    case DRAVON_EVENT_TARGETTRULYOUTOFSIGHTRANGE:
    {
        // The sensor pairs every loss with a sighting; a stray loss does not
        // take the count below 0.
        const auto* lost = static_cast<const DravonGameEntity*>(payload);
        if (lost != nullptr && lost->IsInGroups(DRAVON_GROUP_DWELLER) && m_dwellersInSight > 0)
            --m_dwellersInSight;
        return;
    }
    case DRAVON_EVENT_GETCOMBATINFO:
        if (payload != nullptr)
            *static_cast<float*>(payload) = Settings().m_baseHitProbability;
        return;
    case DRAVON_EVENT_CALCULATEDISTANTCOMBAT:
        if (payload != nullptr)
            GetShotProbability(*static_cast<DravonDistantCombatInfo*>(payload));
        return;
    case DRAVON_EVENT_BEGINCLOSECOMBAT:
        // A null payload is passed on as a null target, which BeginCloseCombatWith turns away
        // itself.
        BeginCloseCombatWith(static_cast<DravonGameEntity*>(payload));
        return;
    case DRAVON_EVENT_FORCECLOSECOMBAT:
        AcceptForcedCloseCombat(static_cast<DravonGameEntity*>(payload));
        return;
    case DRAVON_EVENT_FINISHCLOSECOMBAT:
        if (payload != nullptr)
            FinishCloseCombat(*static_cast<const DravonFinishCloseCombatInfo*>(payload));
        return;
    case DRAVON_EVENT_GETCLOSECOMBATHITPROBINFO:
        if (payload != nullptr)
        {
            auto& info = *static_cast<DravonCloseCombatHitProbInfo*>(payload);
            // The ambush answer is written straight into the sender's record through the pointer,
            // alongside the returned probability.
            info.HitProbability = GetCloseCombatHitProbability(GetEntity(), info.Asker, &info.Ambush);
            info.BaseProbability = Settings().m_baseCloseCombatHitProbability;
        }
        return;
    case DRAVON_EVENT_NOTIFYCLOSECOMBAT:
        TagOpponentWeapon(static_cast<DravonGameEntity*>(payload));
        return;
    case DRAVON_EVENT_ISDURINGCLOSECOMBAT:
        if (payload != nullptr)
        {
            auto& status = *static_cast<DravonCloseCombatStatus*>(payload);
            status.InCloseCombat = m_inCloseCombat;
            status.Scheduled = m_closeCombatScheduled;
            // The opponent is held weakly, so this can be null even while InCloseCombat is true.
            status.Opponent = m_opponent.Get();
            status.Resolutions = m_resolutions;
        }
        return;
    case DRAVON_EVENT_ISDURINGCOMBATCOOLDOWN:
        if (payload != nullptr)
            *static_cast<bool*>(payload) = m_cooldown > 0.0f;
        return;
    case DRAVON_EVENT_GETTIMESINCEANYDWELLERINSIGHT:
        if (payload != nullptr)
            *static_cast<float*>(payload) = m_timeSinceAnyDwellerInSight;
        return;
    case DRAVON_EVENT_SIMULATECLOSECOMBAT:
        if (payload != nullptr)
            SimulateCloseCombat(*static_cast<DravonCloseCombatSimulation*>(payload));
        return;
    default:
        return;
    }
}

void DravonCombatComponent::BeginCloseCombatWith(DravonGameEntity* target)
{
    // A fighter already engaged drops the order entirely; it neither switches opponents nor
    // changes a schedule.
    if (m_inCloseCombat || target == nullptr)
        return;
    // The status starts out as not fighting, so a target that does not answer is attacked at once.
    DravonCloseCombatStatus status;
    target->SendGameEvent(DRAVON_EVENT_ISDURINGCLOSECOMBAT, &status, true);
    if (!status.InCloseCombat)
    {
        StartCloseCombat(target);
        return;
    }
    // One schedule per attack: a later order only changes whom it waits for.
    if (!m_closeCombatScheduled)
    {
        // Announced only on the change from unscheduled to scheduled. Ordering an attack on one
        // busy target and then on another sends this once and leaves the second as the scheduled
        // opponent.
        if (DravonGameEntity* entity = GetEntity())
            entity->SendGameEvent(DRAVON_EVENT_BEGINCLOSECOMBATSCHEDULE, nullptr, true);
    }
    m_closeCombatScheduled = true;
    // A weak reference, so a target that disappears during the wait leaves null rather than a
    // dangling pointer.
    m_scheduledOpponent = target;
}
