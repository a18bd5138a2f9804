/*
 * Runs the collapse clock of one room and passes its progress on to collection containers, tags
 * and story events. Three events drive it: day begin starts a stable room or resumes its progress
 * action, updates compare the progress with the manager's thresholds, and the end of a day or
 * night decides whether the room falls. Progress is recomputed on demand from the stored start and
 * bonus, so starting and reinforcing both work by rewriting those. A collapse can start stable
 * rooms that carry the reinforcement tag, which links components through the scene rather than by
 * direct references.
 */
#include "game/story/heritage/DravonReinforcementComponent.h"

#include "core/log/GameConsole.h"
#include "game/config/DravonHeritageRecords.h"
#include "game/config/DravonMainParams.h"
#include "game/content/DravonEventDef.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/entities/DravonTriggerEntity.h"
#include "game/flow/DravonCurrentDateTime.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/VCDravonItemAction.h"
#include "game/items/equipment/DravonSavedStateFlag.h"
#include "game/shelter/DravonScene.h"
#include "game/story/DravonDiary.h"
#include "game/story/heritage/DravonCollectionContainerComponent.h"
#include "game/story/heritage/DravonHeritageManager.h"
#include "game/story/heritage/DravonReinforcementComponentConfig.h"
#include "reflection/TemplateTypeTable.h"
#include "scene/EntityManager.h"

static const RTTIRegistration<DravonReinforcementComponent> s_reinforcementRegistration;

namespace DravonReinforcementComponentImpl
{
const char* const kReinforcementTag = "Reinforcement";
const char* const kRoomCollapsingTag = "RoomCollapsing";
const char* const kRoomReinforcementTag = "RoomReinforcement";
const char* const kUnsafeTag = "Unsafe";
const char* const kCollapseProgressTag = "CollapseProgress";
const char* const kVisualStateHook = "UpdateVisualState";

// Gives an empty string for a null entity or a null name, so the %s log lines get a valid pointer.
const char* NameOf(const Entity* entity)
{
    if (entity == nullptr)
        return "";
    const char* name = entity->GetName().c_str();
    return name != nullptr ? name : "";
}

float Clamp01(float value)
{
    // Written as a negated comparison so that NaN also ends up as 0.
    if (!(value > 0.0f))
        return 0.0f;
    return value < 1.0f ? value : 1.0f;
}
} // namespace DravonReinforcementComponentImpl

using namespace DravonReinforcementComponentImpl;

void DravonReinforcementComponent::RegisterRTTI(RTTIClassBuilder<DravonReinforcementComponent>& builder)
{
    using C = DravonReinforcementComponent;
    // Progress itself is not saved: these four values, the configuration and the current time are
    // enough to compute it again.
    builder.Add("Collapse state", &C::m_collapseState, kPropertySavedInGame);
    builder.Add("Collapse start day", &C::m_collapseStartDay, kPropertySavedInGame);
    builder.Add("Collapse start time", &C::m_collapseStartTime, kPropertySavedInGame);
    builder.Add("Bonus progress, based on initial", &C::m_bonusProgress, kPropertySavedInGame);
}

DravonReinforcementComponent::DravonReinforcementComponent(DravonReinforcementComponentConfig* config)
    : RTTIReflected(kRTTIClassName, config), m_reinforcementConfig(config)
{
    // These are the events HandleGameEvent switches on; a new case there needs its own
    // subscription here.
    SubscribeTo(DRAVON_EVENT_DAYBEGIN);
    SubscribeTo(DRAVON_EVENT_UPDATE);
    SubscribeTo(DRAVON_EVENT_ONENDDAYORNIGHT);
}

const DravonReinforcementComponentConfig& DravonReinforcementComponent::Settings() const
{
    // One default configuration is shared by all components without their own. Its names are empty
    // and its collapse time is 0, so callers can read settings without a null test.
    static const DravonReinforcementComponentConfig s_defaults;
    return m_reinforcementConfig != nullptr ? *m_reinforcementConfig : s_defaults;
}

DravonGameEntity* DravonReinforcementComponent::GetHostEntity() const
{
    return dynamic_cast<DravonGameEntity*>(GetHost());
}

const char* DravonReinforcementComponent::GetHostName() const
{
    return NameOf(GetHostEntity());
}

DravonTriggerEntity* DravonReinforcementComponent::GetWarningTrigger() const
{
    return DravonTriggerEntity::From(m_aiWarningTrigger.Get());
}

void DravonReinforcementComponent::OnAddToHost(DravonComponentHost& host)
{
    // The base call comes first because GetHostEntity below asks the component for its host and
    // does not use the parameter.
    DravonComponent::OnAddToHost(host);
    DravonGameEntity* entity = GetHostEntity();
    if (entity != nullptr)
        entity->AddTag(NameString(kReinforcementTag));
    for (const NameString& name : Settings().m_endangeredCollectionContainers)
    {
        // This only reports a bad name. Containers are looked up by name again at each use, and
        // one that is not found is skipped there.
        if (GetEntityManager().FindEntityByName(name.c_str()) == nullptr)
            GameConsole::PrintErrorMessage(kChannelResources,
                                           "[DravonReinforcementComponent] Heritage container %s not found, "
                                           "but listed as endangered by %s",
                                           name.c_str(), GetHostName());
    }
}

void DravonReinforcementComponent::HandleGameEvent(DravonComponentHost& host, i32 eventId, void* payload,
                                                   void* result)
{
    (void)host;
    (void)payload;
    (void)result;
    switch (eventId)
    {
    case DRAVON_EVENT_DAYBEGIN:
        // Resolved before the collapse starts, because StartCollapsing calls UpdateEndangerment,
        // which may tag this trigger at once. While the pointer is null the lookup is repeated
        // each day begin.
        if (m_aiWarningTrigger.Get() == nullptr && !Settings().m_aiWarningTriggerName.IsEmpty())
            ResolveWarningTrigger();
        if (m_collapseState == kCollapseStateStable)
            StartCollapsing();
        else if (IsCollapsing())
            StartCollapseProgressAction();
        CallScriptHook(kVisualStateHook);
        break;
    case DRAVON_EVENT_UPDATE:
        UpdateEndangerment();
        break;
    case DRAVON_EVENT_ONENDDAYORNIGHT:
        if (IsCollapsing())
            CheckCollapse();
        // Called after CheckCollapse so that the script sees the state the check has left.
        CallScriptHook(kVisualStateHook);
        break;
    default:
        break;
    }
}

void DravonReinforcementComponent::ResolveWarningTrigger()
{
    const NameString& name = Settings().m_aiWarningTriggerName;
    Entity* entity = GetEntityManager().FindEntityByName(name.c_str());
    if (entity == nullptr)
    {
        GameConsole::PrintErrorMessage(
            kChannelResources, "[DravonReinforcementComponent] Trigger %s not found, but associated with %s",
            name.c_str(), GetHostName());
        return;
    }
    if (!entity->IsKindOf(ENTITY_TRIGGER))
    {
        GameConsole::PrintErrorMessage(
            kChannelResources,
            "[DravonReinforcementComponent] Trigger %s is not a trigger (associated with %s)", name.c_str(),
            GetHostName());
        return;
    }
    m_aiWarningTrigger = SafePointer<Entity>(entity);
}

float DravonReinforcementComponent::GetCollapseProgress() const
{
    if (!IsCollapsing())
        return 0.0f;
    const float collapseHours = Settings().m_collapseTimeHours;
    // A room given no positive collapse time has no clock to run: it
    // collapses at the next check.
    if (!(collapseHours > 0.0f))
        return 1.0f;
    const DravonMainParams& params = GetDravonMainParams();
    const float hoursPerDay =
        static_cast<float>(params.m_dayEndHour) - static_cast<float>(params.m_dayBeginHour);
    const DravonCurrentDateTime& now = GetDravonCurrentDateTime();
    // Both days are widened to signed 64 bits before subtracting, so a start day later than the
    // current one gives a negative count instead of wrapping around.
    const float days =
        static_cast<float>(static_cast<i64>(now.m_dayOfWar) - static_cast<i64>(m_collapseStartDay));
    const float hours = (now.m_progress - m_collapseStartTime) * hoursPerDay + days * hoursPerDay;
    // Example with a 10-hour day and a 20-hour collapse: started on day 3 at 0.75, now day 4 at
    // 0.25, gives -5 + 10 = 5 hours, so 0.25, plus a bonus of 0.1 makes 0.35. The result is not
    // clamped and can pass 1.
    return hours / collapseHours + m_bonusProgress;
}

bool DravonReinforcementComponent::IsCollapsing() const
{
    return m_collapseState == kCollapseStateCollapsing || m_collapseState == kCollapseStateReinforced;
}

// Narrower than IsCollapsing: a reinforced room still has a running clock but answers false here.
bool DravonReinforcementComponent::CanBeReinforced() const
{
    return m_collapseState == kCollapseStateCollapsing;
}

void DravonReinforcementComponent::StoreStartNow()
{
    const DravonCurrentDateTime& now = GetDravonCurrentDateTime();
    m_collapseStartDay = now.m_dayOfWar;
    m_collapseStartTime = now.m_progress;
}

void DravonReinforcementComponent::StartCollapsing()
{
    const DravonReinforcementComponentConfig& settings = Settings();
    // If the event has not happened the room stays stable, and the next day begin tries again.
    if (!DravonEventDef::Of(settings.m_endangeredByEventGroupId, settings.m_endangeredByEvent).HasHappened())
        return;
    // The state, start and bonus must all be set before UpdateEndangerment below: it returns early
    // for a stable room and computes the progress from the other two.
    m_collapseState = kCollapseStateCollapsing;
    StartCollapseProgressAction();
    StoreStartNow();
    m_bonusProgress = settings.m_initialRoomCollapseStatus;
    GameConsole::PrintMessage(kLogDefault, kChannelGeneral,
                              "[DravonReinforcementComponent] Component %s started collapsing on %u/%f",
                              GetHostName(), m_collapseStartDay, static_cast<double>(m_collapseStartTime));
    if (DravonGameEntity* entity = GetHostEntity())
        entity->AddTag(NameString(kRoomCollapsingTag));
    UpdateEndangerment();
}

void DravonReinforcementComponent::StartCollapseProgressAction()
{
    DravonItemEntity* item = DravonItemEntity::From(GetHostEntity());
    VCDravonItemAction* action =
        item != nullptr ? item->GetActionWithTag(NameString(kCollapseProgressTag)) : nullptr;
    // A missing action is only reported. The clock does not depend on it, so the room still
    // collapses on time.
    if (action == nullptr)
    {
        GameConsole::PrintErrorMessage(
            kChannelGeneral,
            "Action with tag CollapseProgress not found on DravonReinforcementComponent host");
        return;
    }
    // Day begin calls this for a room that is already collapsing, so a running action is left
    // alone rather than begun again.
    if (!action->GetIsRunning())
        action->Begin(nullptr);
}

DravonCollectionContainerComponent*
DravonReinforcementComponent::FindEndangeredContainer(const NameString& name)
{
    DravonGameEntity* entity = DravonGameEntity::From(GetEntityManager().FindEntityByName(name.c_str()));
    if (entity == nullptr)
        return nullptr;
    return dynamic_cast<DravonCollectionContainerComponent*>(entity->FindComponentByClassName(
        NameString(DravonCollectionContainerComponent::kRTTIClassName), true));
}

void DravonReinforcementComponent::UpdateEndangerment()
{
    // Only a running clock endangers: a stable or collapsed room reads 0,
    // which must not count as reaching thresholds of 0 (no heritage
    // timeline) and tag the room again after its collapse cleared it.
    if (!IsCollapsing())
        return;
    const float progress = GetCollapseProgress();
    const DravonHeritageManager& manager = GetDravonHeritageManager();
    // This threshold is inclusive, while the container threshold below is exclusive: with both at
    // 0.5 and a progress of exactly 0.5, the room is tagged unsafe but its containers are not yet
    // endangered.
    if (progress >= manager.GetCollapsingAITriggerThreshold())
    {
        const NameString unsafe(kUnsafeTag);
        if (DravonGameEntity* entity = GetHostEntity())
            entity->AddTag(unsafe);
        DravonTriggerEntity* trigger = GetWarningTrigger();
        // This runs on each update, so the tag test keeps the message from being logged again
        // while the trigger is tagged.
        if (trigger != nullptr && !trigger->HasTag(unsafe))
        {
            trigger->AddTag(unsafe);
            GameConsole::PrintMessage(
                kLogDefault, kChannelGeneral,
                "[DravonReinforcementComponent] Marked trigger %s as unsafe due to %s collapse",
                NameOf(trigger), GetHostName());
        }
    }
    if (progress > manager.GetContainerEndangeredThreshold())
    {
        for (const NameString& name : Settings().m_endangeredCollectionContainers)
        {
            DravonCollectionContainerComponent* container = FindEndangeredContainer(name);
            // Containers in another state are left as they are, so neither SetEndangered nor the
            // script hook is called for them.
            if (container == nullptr || container->GetContainerState() != kContainerStateSafe)
                continue;
            container->SetEndangered();
            CallScriptHook(kVisualStateHook);
        }
    }
}

void DravonReinforcementComponent::CheckCollapse()
{
    // The negated test also keeps a NaN progress from collapsing the room.
    if (!(GetCollapseProgress() >= 1.0f))
        return;
    // Set before the spreading loop: this room can carry the same tag, and no longer being stable
    // keeps it from starting again. From here on its progress reads 0.
    m_collapseState = kCollapseStateCollapsed;
    const DravonCurrentDateTime& now = GetDravonCurrentDateTime();
    GameConsole::PrintMessage(kLogDefault, kChannelGeneral,
                              "[DravonReinforcementComponent] Component %s collapsed on %u/%f", GetHostName(),
                              now.m_dayOfWar, static_cast<double>(now.m_progress));
    const DravonReinforcementComponentConfig& settings = Settings();
    for (const NameString& name : settings.m_endangeredCollectionContainers)
    {
        if (DravonCollectionContainerComponent* container = FindEndangeredContainer(name))
            container->Collapse();
    }
    const NameString unsafe(kUnsafeTag);
    if (DravonGameEntity* entity = GetHostEntity())
    {
        entity->RemoveTag(NameString(kRoomCollapsingTag));
        entity->RemoveTag(unsafe);
    }
    if (DravonTriggerEntity* trigger = GetWarningTrigger())
        trigger->RemoveTag(unsafe);

    // The collapse spreads only when an event is configured; with both names empty it ends with
    // this room.
    if (settings.m_onCollapseEventGroupId.IsEmpty() && settings.m_onCollapseEvent.IsEmpty())
        return;
    // The entry is added before the loop because StartCollapsing asks whether each room's own
    // endangering event has happened.
    GetDravonDiary().AddQuestEntry(nullptr, settings.m_onCollapseEventGroupId, settings.m_onCollapseEvent, 0);
    DravonScene* scene = GetRunningDravonScene();
    if (scene == nullptr)
        return;
    DynarraySafe<DravonItemEntity*> rooms;
    scene->GetItemsWithTag(NameString(kReinforcementTag), rooms);
    const NameString className(kRTTIClassName);
    for (DravonItemEntity* room : rooms)
    {
        auto* other =
            dynamic_cast<DravonReinforcementComponent*>(room->FindComponentByClassName(className, false));
        if (other == nullptr || other->m_collapseState != kCollapseStateStable)
            continue;
        other->StartCollapsing();
        // StartCollapsing returns nothing and may decline, so the state is read back before the
        // spread is logged.
        if (other->IsCollapsing())
            GameConsole::PrintMessage(
                kLogDefault, kChannelGeneral,
                "[DravonReinforcementComponent] Component %s started collapsing due %s collapse",
                NameOf(room), GetHostName());
    }
}

void DravonReinforcementComponent::MarkReinforced()
{
    // Only a running clock can be set back: a stable room has nothing to
    // reinforce and a collapsed one stays collapsed.
    if (!IsCollapsing())
    {
        GameConsole::PrintErrorMessage(
            kChannelGeneral,
            "[DravonReinforcementComponent] Component %s cannot be reinforced in collapse "
            "state %u",
            GetHostName(), m_collapseState);
        return;
    }
    // Must be read before the state and start change, since the new start drops the elapsed time
    // from the progress.
    const float before = GetCollapseProgress();
    m_collapseState = kCollapseStateReinforced;
    StoreStartNow();
    const DravonHeritageTimeline* timeline = GetDravonHeritageManager().GetHeritageTimeline();
    if (timeline == nullptr)
    {
        // Without a timeline there is no reduction to apply, so the clock restarts from a progress
        // of 0.
        m_bonusProgress = 0.0f;
        return;
    }
    const float reduction = timeline->m_reinforcementCollapseProgressReduction;
    // The old progress, including its old bonus, becomes the new bonus: 0.7 with a reduction of
    // 0.3 restarts at 0.4, and 0.2 with the same reduction stops at 0 instead of going negative.
    m_bonusProgress = Clamp01(before - reduction);
    for (const NameString& name : Settings().m_endangeredCollectionContainers)
    {
        if (DravonCollectionContainerComponent* container = FindEndangeredContainer(name))
            container->SetReinforced();
    }
    const NameString unsafe(kUnsafeTag);
    const NameString reinforcement(kRoomReinforcementTag);
    if (DravonGameEntity* entity = GetHostEntity())
    {
        entity->AddTag(reinforcement);
        // If the reduced progress still reaches the AI threshold, the next UpdateEndangerment adds
        // this tag again, to the trigger as well.
        entity->RemoveTag(unsafe);
    }
    if (DravonTriggerEntity* trigger = GetWarningTrigger())
    {
        trigger->RemoveTag(unsafe);
        trigger->AddTag(reinforcement);
    }
    GetDravonHeritageManager().OnPillarReinforced();
    GameConsole::PrintMessage(kLogDefault, kChannelGeneral,
                              "[Heritage] Reinforced %s - progress reduced by %f from %f to %f",
                              GetHostName(), static_cast<double>(reduction), static_cast<double>(before),
                              static_cast<double>(GetCollapseProgress()));
    CallScriptHook(kVisualStateHook);
}
