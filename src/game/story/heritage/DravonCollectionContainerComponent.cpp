// The collection container's life on its host: creation and registration,
// the host's tags and action points, the story events that activate,
// flood and destroy it, its list of items, the rooms that endanger it and
// the confirmation box. Packing and burning are
// DravonCollectionContainerWork.cpp.
#include "game/story/heritage/DravonCollectionContainerComponent.h"

#include "core/log/GameConsole.h"
#include "game/config/DravonHeritageState.h"
#include "game/content/DravonEventDef.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/entities/DravonTemplateTypes.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/VCDravonItemAction.h"
#include "game/items/equipment/DravonSavedStateFlag.h"
#include "game/story/heritage/DravonCollectionContainerComponentConfig.h"
#include "game/story/heritage/DravonHeritageManager.h"
#include "game/ui/panels/DravonUIPanelParams.h"
#include "reflection/TemplateTypeTable.h"
#include "resources/templates/EntityTemplate.h"
#include "scene/EntityManager.h"

static const RTTIRegistration<DravonCollectionContainerComponent> s_collectionContainerRegistration;

namespace CollectionContainerComponentParts
{
constexpr const char* kReceiveStoryEventsTag = "ReceiveStoryEvents";

// The host tag of each mode, in mode order.
const char* const kModeHostTags[kContainerModeCount] = {
    "CollectionContainerToSecure",
    "CollectionContainerCollection",
    "CollectionContainerTruck",
};

// An item entity by class and, when it was made from a template, by the
// template's type as well.
DravonItemEntity* AsItemEntity(Entity* entity)
{
    DravonItemEntity* item = DravonItemEntity::From(entity);
    if (item == nullptr)
        return nullptr;
    const EntityTemplate* entityTemplate = item->GetTemplate();
    if (entityTemplate != nullptr &&
        !IsTemplateTypeDerivedFrom(GetTemplateTypeTable(), entityTemplate->GetTypeId(),
                                   DRAVON_TEMPLATE_ITEMENTITY))
        return nullptr;
    return item;
}
} // namespace CollectionContainerComponentParts

void DravonCollectionContainerComponent::RegisterRTTI(
    RTTIClassBuilder<DravonCollectionContainerComponent>& builder)
{
    using C = DravonCollectionContainerComponent;
    // The property is called initial, but it holds the current list: the configuration only fills
    // it at construction, and later additions and removals are saved with it.
    builder.Add("Initial heritages", &C::m_heritages, kPropertySavedInGame);
    builder.Add("Container state", &C::m_containerState, kPropertySavedInGame);
    // The three event flags are saved with the state so that a loaded game does not run a flooding
    // or destruction a second time for an event that has already happened.
    builder.Add("Container flooding started event occurred", &C::m_floodingStartedEventOccurred,
                kPropertySavedInGame);
    builder.Add("Container flooding event occurred", &C::m_floodingEventOccurred, kPropertySavedInGame);
    builder.Add("Container destruction event occurred", &C::m_destructionEventOccurred, kPropertySavedInGame);
}

DravonCollectionContainerComponent::DravonCollectionContainerComponent(
    DravonCollectionContainerComponentConfig* config)
    : RTTIReflected(kRTTIClassName, config), m_containerConfig(config)
{
    // The component works on its own list from here on. Without a configuration it starts empty.
    if (m_containerConfig != nullptr)
        m_heritages.Assign(m_containerConfig->m_initialHeritages);
    // Paired with the destructor, which must unregister, or the manager would keep a container
    // that no longer exists.
    GetDravonHeritageManager().RegisterContainer(this);
    SubscribeTo(DRAVON_EVENT_DAYBEGIN);
    SubscribeTo(DRAVON_EVENT_ONSTORYEVENT);
}

DravonCollectionContainerComponent::~DravonCollectionContainerComponent()
{
    GetDravonHeritageManager().UnregisterContainer(this);
}

// Ties the container to its host in the scene: the mode's tag, the action points, the starting
// state and the script's setup. The starting state has to be settled before the script hook runs,
// so that the script finds an inactive container already marked as such.
void DravonCollectionContainerComponent::OnAddToHost(DravonComponentHost& host)
{
    using namespace CollectionContainerComponentParts;
    DravonComponent::OnAddToHost(host);
    DravonGameEntity* entity = GetHostEntity();
    const u32 mode = GetContainerMode();
    // The mode comes from the configuration and indexes the tag table, so a value outside the
    // table adds no tag.
    if (entity != nullptr && mode < kContainerModeCount)
        entity->AddTag(NameString(kModeHostTags[mode]));
    if (m_containerConfig != nullptr)
    {
        AttachActionPoints(m_containerConfig->m_packingPoints, true, m_packingPoints);
        AttachActionPoints(m_containerConfig->m_burningPoints, false, m_burningPoints);
        const DravonEventDef activation = DravonEventDef::Of(m_containerConfig->m_activatedByEventGroupId,
                                                             m_containerConfig->m_activatedByEvent);
        // Only a safe container with a set activation event that is still to come starts inactive;
        // UpdateState makes it safe again once the event happens. A container without such an
        // event stays safe from the start, and one in another state, for instance endangered,
        // keeps it.
        if (activation.IsSet() && !activation.HasHappened() && m_containerState == kContainerStateSafe)
            m_containerState = kContainerStateInactive;
    }
    GameConsole::PrintMessage(kLogDefault, kChannelGeneral,
                              "Spawned DravonCollectionContainerComponent mode %d with %d heritages",
                              static_cast<i32>(mode), static_cast<i32>(m_heritages.Size()));
    CallScriptHook("InitCollectionContainer");
    if (entity != nullptr)
        entity->AddTag(NameString(kReceiveStoryEventsTag));
}

// Finds each named point in the scene and gives it the packing or burning action. A name that is
// missing from the scene or belongs to no item entity is logged and skipped, so the list of points
// can be shorter than the list of names and their indices need not match.
void DravonCollectionContainerComponent::AttachActionPoints(
    const DynarraySafe<NameString>& names, bool packing, DynarraySafe<SafePointer<DravonItemEntity>>& points)
{
    const char* actionClass = packing ? "HeritagePackingAction" : "HeritageBurnAction";
    for (const NameString& name : names)
    {
        Entity* found = GetEntityManager().FindEntityByName(name.c_str());
        if (found == nullptr)
        {
            GameConsole::PrintErrorMessage(
                kChannelGeneral,
                packing ? "[DravonCollectionContainerComponent] Coudn't find packing point \"%s\" on scene!"
                        : "[DravonCollectionContainerComponent] Coudn't find burning point \"%s\" on scene!",
                name.c_str());
            continue;
        }
        DravonItemEntity* point = CollectionContainerComponentParts::AsItemEntity(found);
        if (point == nullptr)
        {
            GameConsole::PrintErrorMessage(
                kChannelGeneral,
                packing
                    ? "[DravonCollectionContainerComponent] Packing point entity \"%s\" isn't ItemEntity!"
                    : "[DravonCollectionContainerComponent] Burning point entity \"%s\" isn't ItemEntity!",
                name.c_str());
            continue;
        }
        // The action is linked back to this container so that it knows whose heritages it works
        // on. A point that gets no action is still made savable and listed.
        if (VCDravonItemAction* action = point->AddAction(actionClass, Vector(0.0f, 0.0f, 0.0f, 0.0f)))
            action->SetComponent(this);
        point->SetSavableFlag(true);
        points.Add(SafePointer<DravonItemEntity>(point));
    }
}

void DravonCollectionContainerComponent::HandleGameEvent(DravonComponentHost& host, i32 eventId,
                                                         void* payload, void* result)
{
    (void)host;
    (void)payload;
    (void)result;
    // Both events lead to the same check. The payload is not needed, because UpdateState asks each
    // configured event itself whether it has happened.
    if (eventId == DRAVON_EVENT_DAYBEGIN || eventId == DRAVON_EVENT_ONSTORYEVENT)
        UpdateState();
}

// Only the script is told of the load. The restored state is not checked against the events here;
// that waits for the next day begin or story event.
void DravonCollectionContainerComponent::OnPostDeserialize(u32 mode)
{
    DravonComponent::OnPostDeserialize(mode);
    CallScriptHook("UpdateContainerAfterLoad");
}

u32 DravonCollectionContainerComponent::GetContainerMode() const
{
    return m_containerConfig != nullptr ? m_containerConfig->m_containerMode : kContainerModeToSecure;
}

// Valid indices run from 0 to the count less one; others are logged and give null. The pointer
// leads into the list itself, so it must not be kept across an addition or removal.
const NameString* DravonCollectionContainerComponent::GetHeritage(i32 index) const
{
    if (index < 0 || index >= m_heritages.Size())
    {
        GameConsole::PrintErrorMessage(
            kChannelGeneral,
            "[DravonCollectionContainerComponent] Attempting to retrieve heritage %d out of %u", index,
            GetHeritageCount());
        return nullptr;
    }
    return &m_heritages[index];
}

// Counts the held heritages being prepared for securing or evacuation. The states live in the
// manager, not in the container, so each name is looked up there.
u32 DravonCollectionContainerComponent::GetHeritageCountInPackingState() const
{
    const DravonHeritageManager& manager = GetDravonHeritageManager();
    u32 count = 0;
    for (const NameString& held : m_heritages)
    {
        const DravonHeritageItem* item = manager.FindItem(held);
        // A held name the manager does not know is left out, so the result can be lower than the
        // number of heritages held.
        if (item == nullptr)
            continue;
        const u32 state = static_cast<u32>(item->m_state);
        if (state == kHeritageStateSecuringPrep || state == kHeritageStateEvacuatingPrep)
            ++count;
    }
    return count;
}

bool DravonCollectionContainerComponent::HasHeritage(const NameString& id) const
{
    for (const NameString& held : m_heritages)
    {
        if (held == id)
            return true;
    }
    return false;
}

// Null without a host or with a host of another class, so callers have to check the result.
DravonGameEntity* DravonCollectionContainerComponent::GetHostEntity() const
{
    return dynamic_cast<DravonGameEntity*>(GetHost());
}

// Gives an empty string instead of null because the result goes straight into the "%s" of the log
// messages.
const char* DravonCollectionContainerComponent::GetHostName() const
{
    const DravonGameEntity* entity = GetHostEntity();
    return entity != nullptr ? entity->GetName().c_str() : "";
}

// Duplicates are not checked: an id added twice is held twice, and RemoveHeritage takes out one of
// them per call.
void DravonCollectionContainerComponent::AddHeritage(const NameString& id)
{
    m_heritages.Add(id);
}

// Removes the first match and, when that empties the list, logs the configured on-empty event.
// From a list of A and B, removing A logs nothing, removing B logs the event, and removing B once
// more changes nothing and returns early.
void DravonCollectionContainerComponent::RemoveHeritage(const NameString& id)
{
    using namespace CollectionContainerComponentParts;
    bool removed = false;
    for (i32 i = 0; i < m_heritages.Size(); ++i)
    {
        if (m_heritages[i] == id)
        {
            m_heritages.RemoveAt(i);
            removed = true;
            break;
        }
    }
    if (!removed || !m_heritages.IsEmpty() || m_containerConfig == nullptr)
        return;
    const DravonEventDef onEmpty =
        DravonEventDef::Of(m_containerConfig->m_onEmptyEventGroupId, m_containerConfig->m_onEmptyEvent);
    // An on-empty event that has already happened is not logged again, so a container that is
    // refilled and emptied anew does not repeat it.
    if (onEmpty.IsSet() && !onEmpty.HasHappened())
        onEmpty.LogQuestEvent();
}

// Takes every heritage out of the container and marks it destroyed in the manager. Emptying goes
// through RemoveHeritage, so it can log the on-empty event too, and does so before the last
// heritage gets its destroyed state.
void DravonCollectionContainerComponent::DestroyContents()
{
    DravonHeritageManager& manager = GetDravonHeritageManager();
    // The loop runs over a copy because RemoveHeritage shortens the list it would otherwise be
    // walking.
    DynarraySafe<NameString> held;
    held.Assign(m_heritages);
    for (const NameString& id : held)
    {
        RemoveHeritage(id);
        manager.SetHeritageState(id, kHeritageStateDestroyed);
    }
}

// Brings the state in line with the configured story events. The checks run in order and do not
// exclude one another, so when several events have happened by the same call the last one decides:
// an inactive container can pass through safe, flooding started and flooded, and end up destroyed.
void DravonCollectionContainerComponent::UpdateState()
{
    using namespace CollectionContainerComponentParts;
    if (m_containerConfig != nullptr)
    {
        const DravonCollectionContainerComponentConfig& c = *m_containerConfig;
        // Activation needs no flag of its own: it applies only to the inactive state, which it
        // leaves.
        if (m_containerState == kContainerStateInactive &&
            DravonEventDef::Of(c.m_activatedByEventGroupId, c.m_activatedByEvent).HasHappened())
        {
            GameConsole::PrintMessage(kLogDefault, kChannelGeneral,
                                      "[Heritage] DravonCollectionContainerComponent %s activated",
                                      GetHostName());
            m_containerState = kContainerStateSafe;
        }
        // The flag, not the state, tells whether this step has run. A state set later by
        // SetEndangered or SetReinforced is therefore not overwritten by the same old event on the
        // next check.
        if (!m_floodingStartedEventOccurred &&
            DravonEventDef::Of(c.m_floodingStartedByEventGroupId, c.m_floodingStartedByEvent).HasHappened())
        {
            GameConsole::PrintMessage(kLogDefault, kChannelGeneral,
                                      "[Heritage] DravonCollectionContainerComponent %s flooding started",
                                      GetHostName());
            m_containerState = kContainerStateFloodingStarted;
            m_floodingStartedEventOccurred = true;
        }
        if (!m_floodingEventOccurred &&
            DravonEventDef::Of(c.m_floodedByEventGroupId, c.m_floodedByEvent).HasHappened())
        {
            GameConsole::PrintMessage(kLogDefault, kChannelGeneral,
                                      "[Heritage] DravonCollectionContainerComponent %s flooded",
                                      GetHostName());
            m_containerState = kContainerStateFlooded;
            // The flag is set before the contents go, because emptying the list can log a story
            // event; should that lead back here, the flooding is not handled twice.
            m_floodingEventOccurred = true;
            DestroyContents();
        }
        if (!m_destructionEventOccurred &&
            DravonEventDef::Of(c.m_destroyedByEventGroupId, c.m_destroyedByEvent).HasHappened())
        {
            GameConsole::PrintMessage(kLogDefault, kChannelGeneral,
                                      "[Heritage] DravonCollectionContainerComponent %s destroyed",
                                      GetHostName());
            m_containerState = kContainerStateDestroyed;
            m_destructionEventOccurred = true;
            // After a flood the list is normally empty already, and the call then does nothing.
            DestroyContents();
        }
    }
    // Runs on each check, even without a configuration or a change of state, so the script must
    // cope with repeated calls.
    CallScriptHook("Update");
}

// Destroys the container directly, without a configured event. The state is set first, so whatever
// the on-empty event sets off already finds the container destroyed. The destruction flag stays as
// it was, since it records the event and not the state.
void DravonCollectionContainerComponent::Collapse()
{
    m_containerState = kContainerStateDestroyed;
    DestroyContents();
    GameConsole::PrintMessage(kLogDefault, kChannelGeneral,
                              "[Heritage] DravonCollectionContainerComponent %s collapsed", GetHostName());
}

// The state is overwritten whatever it was, so it is up to the caller to decide when a container
// may become endangered. The contents are not touched.
void DravonCollectionContainerComponent::SetEndangered()
{
    m_containerState = kContainerStateEndangered;
    GameConsole::PrintMessage(kLogDefault, kChannelGeneral,
                              "[Heritage] DravonCollectionContainerComponent %s endangered", GetHostName());
}

void DravonCollectionContainerComponent::SetReinforced()
{
    m_containerState = kContainerStateSafe;
    GameConsole::PrintMessage(kLogDefault, kChannelGeneral,
                              "[Heritage] DravonCollectionContainerComponent %s reinforced", GetHostName());
}

// Asks a yes or no question and remembers the event to log on agreement. There is room for one
// pending event only: a second call before the answer replaces the first pair of ids.
void DravonCollectionContainerComponent::ShowConfirmationDialogWithEvent(const NameString& text,
                                                                         const NameString& groupId,
                                                                         const NameString& eventId)
{
    // The ids are stored before the panel opens, since the completion handler reads them from the
    // members.
    m_pendingEventGroupId = groupId;
    m_pendingEventId = eventId;
    DravonUIMessageBoxParams params;
    params.m_mode = DravonUIMessageBoxParams::kModeYesNo;
    params.m_mainText = text;
    // The callback is a plain static function, so the container travels beside it as the target.
    params.CompletionCallback = &DravonCollectionContainerComponent::OnConfirmationPanelComplete;
    params.CompletionTarget = this;
    GetDravonGameDelegate().OpenUIPanel(DravonGameDelegate::kMessageBoxPanel, &params);
}

// Leads the panel's answer back to the container that asked. A target that is null or of another
// class is ignored, and a missing result counts as 0, which logs nothing.
void DravonCollectionContainerComponent::OnConfirmationPanelComplete(SafePointerRoot* target,
                                                                     DravonUIPanelResult* result)
{
    auto* container = dynamic_cast<DravonCollectionContainerComponent*>(target);
    if (container != nullptr)
        container->OnConfirmationComplete(result != nullptr ? static_cast<i32>(result->Result) : 0);
}

void DravonCollectionContainerComponent::OnConfirmationComplete(i32 result)
{
    using namespace CollectionContainerComponentParts;
    // The event is built from the ids before they are cleared. Clearing comes before logging, so
    // that a new confirmation opened while the event is logged keeps its own ids.
    const DravonEventDef pending = DravonEventDef::Of(m_pendingEventGroupId, m_pendingEventId);
    m_pendingEventGroupId = NameString();
    m_pendingEventId = NameString();
    // Only a result of 1 logs the event; with any other answer the pending pair is simply dropped.
    if (result == 1)
        pending.LogQuestEvent();
}
