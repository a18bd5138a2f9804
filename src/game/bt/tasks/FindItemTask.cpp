/*
 * Finds an item for an agent and publishes it on the blackboard as a place to go. Condition does
 * the searching: CollectCandidates reads the settings once into a SearchContext, gathers entities
 * from a box around the agent or from the scene's list, and passes them through
 * IsCandidateAccepted. The pick and the leading entries stay in the instance data behind weak
 * pointers. Start publishes them for the running phase without searching again, so it relies on an
 * earlier successful Condition and fails when the chosen item has gone.
 */
#include "game/bt/tasks/FindItemTask.h"

#include "ai/trees/BehaviourTreeEntity.h"
#include "core/math/Matrix.h"
#include "core/random/RandomMWC.h"
#include "game/bt/DravonTaskBoundReads.h"
#include "game/bt/DravonTaskContext.h"
#include "game/bt/DravonTaskRegistration.h"
#include "game/bt/DravonTaskTargets.h"
#include "game/characters/DravonChildProtectorQuery.h"
#include "game/characters/DravonPersonalInfo.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEntityBlackboard.h"
#include "game/entities/DravonGameEntityGroups.h"
#include "game/entities/DravonGameEvents.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/VCDravonItemAction.h"
#include "game/movement/DravonNewMovementComponentEdgeEvaluator.h"
#include "game/movement/DravonPathSearch.h"
#include "game/movement/DravonRoutePoint.h"
#include "game/shelter/DravonScene.h"
#include "scene/EntityManager.h"
#include "scene/spatial/NearEntitiesGatherer.h"

#include <algorithm>

static const DravonTaskRegistration<BTTaskDravonFindItem> s_findItemRegistration;

namespace FindItemSearch
{
// Properties registered with one of these flag values are read through the ReadBound functions
// under the same name; those registered with 0 are read straight from the member. The mask value
// contains the kInput bit plus one more.
constexpr u32 kInput = 0x80000;
constexpr u32 kMaskInput = 0xA0000;

// Whether `item`'s actions hold fewer reservations than its
// "MaxReservations", counting neither the agent's own entries (an agent may
// find again the item it reserved) nor those of characters that are gone
// (the action drops them at its next update). Stops counting at the limit.
bool AcceptsOneMoreReservation(const DravonItemEntity& item, const DravonGameEntity* agent)
{
    // With a limit of 2, one other live holder leaves room and a second one ends the count with a
    // refusal. A limit of 0 refuses even an item without reservations, through the last line.
    const i32 limit = item.GetMaxReservations();
    i32 live = 0;
    for (const VCDravonItemAction* action : item.GetActions())
    {
        if (action == nullptr)
            continue;
        for (const SafePointer<DravonGameEntity>& entry : action->GetReservations())
        {
            const DravonGameEntity* holder = entry.Get();
            // The order of the tests matters: the counter only moves once the holder is known to
            // be alive and not the agent. A character holding two entries counts twice.
            if (holder != nullptr && holder != agent && ++live >= limit)
                return false;
        }
    }
    return live < limit;
}

bool CarriesAnyOf(const DravonGameEntity& entity, const DynarraySafe<NameString>& tags)
{
    for (const NameString& tag : tags)
    {
        // Empty tags are passed over, so a blank line in the list excludes nothing; an empty list
        // gives false.
        if (!tag.IsEmpty() && entity.HasTagName(tag))
            return true;
    }
    return false;
}

// An empty list gives false here as well, while the search takes it to mean any name. The caller
// has to test for emptiness first.
bool IsNamedOneOf(const DravonGameEntity& entity, const DynarraySafe<NameString>& names)
{
    for (const NameString& name : names)
    {
        if (entity.GetName() == name)
            return true;
    }
    return false;
}
// Set-up and release leave no choice and no smart-item run behind.
void ForgetRun(BTTaskDravonFindItemData* data)
{
    // Tolerates missing data, so both callers can pass on what TaskData returns without a test.
    if (data == nullptr)
        return;
    data->item = SafePointer<DravonGameEntity>();
    data->lastRunItem = SafePointer<DravonGameEntity>();
    data->treeEntity = SafePointer<BehaviourTreeEntity>();
    data->previousRunningItemGUID = SimpleGUID();
}
} // namespace FindItemSearch

// Holds one search's settings and cached answers. The settings are read once, so every candidate
// of a search is judged by the same values even if testing one of them changes something on the
// blackboard. It lives on the stack of CollectCandidates, which is why raw pointers are enough.
struct BTTaskDravonFindItem::SearchContext
{
    DravonGameEntity* agent = nullptr;
    Vector origin;
    float range = -1.0f;
    float minRange = -1.0f;
    bool getClosest = true;
    bool getClosestByPath = false;
    NameString actionTag;
    bool notRunningAction = false;
    bool notReservedAction = false;
    NameString itemTag;
    DynarraySafe<NameString> excludeItemTags;
    bool notRunningItem = false;
    bool notReservedItem = false;
    bool checkPath = false;
    u32 pathMask = 0;
    float maxPathDistance = -1.0f;
    DynarraySafe<NameString> itemNames;
    // Asked once per search, and only when a test needs it.
    DravonPersonalInfo agentInfo;
    // Kept apart from the pointer because null is a valid answer; without the flag, a kid with no
    // protector present would be asked again for each dweller.
    bool protectorAsked = false;
    DravonGameEntity* protector = nullptr;
    // The path test's walking rules and route, kept over the search.
    const Dravon* world = nullptr;
    // Walker and tags are filled in only when paths are checked, and the route is reused from one
    // candidate to the next.
    DravonNewMovementComponentEdgeEvaluator rules;
    Dynarray<DravonRoutePoint> route;
};

void BTTaskDravonFindItem::RegisterRTTI(RTTIClassBuilder<BTTaskDravonFindItem>& builder)
{
    using T = BTTaskDravonFindItem;
    using namespace FindItemSearch;
    // Version 2 goes with the SinceVersion mark on "IgnoreMyProtector" at the end of the list.
    builder.SetVersion(2);
    builder.Add("Range", &T::m_range, kInput, "Polowa boku szukanego pudla wokol postaci; ujemna: cala scena");
    builder.Add("MinRange", &T::m_minRange, kInput, "Najmniejsza odleglosc od postaci; ujemna: bez limitu");
    builder.Add("GetClosest", &T::m_getClosest, kInput, "Wybiera najblizszy przedmiot");
    builder.Add("ActionTag", &T::m_actionTag, kInput, "Tylko przedmioty z akcja o tym tagu");
    builder.Add("NotRunningAction", &T::m_notRunningAction, kInput, "Akcja z tagiem nie moze trwac");
    builder.Add("NotReservedAction", &T::m_notReservedAction, kInput, "Akcja z tagiem nie moze byc zarezerwowana");
    builder.Add("ItemTag", &T::m_itemTag, kInput, "Tylko przedmioty z tym tagiem");
    builder.Add("ExcludeItemTags", &T::m_excludeItemTags, kInput, "Pomija przedmioty z ktorymkolwiek z tych tagow");
    builder.Add("NotRunningItem", &T::m_notRunningItem, kInput, "Zadna akcja przedmiotu nie moze trwac");
    builder.Add("NotReservedItem", &T::m_notReservedItem, kInput, "Przedmiot musi przyjac jeszcze jedna rezerwacje");
    builder.Add("CheckPath", &T::m_checkPath, kInput, "Tylko przedmioty, do ktorych postac dojdzie");
    builder.Add("IgnoreMask", &T::m_ignoreMask, kMaskInput, "Maska wezlow pomijanych przy szukaniu drogi");
    builder.Add("MaskCostMultiplier", &T::m_maskCostMultiplier, 0,
                "Mnoznik kosztu wezlow z maski; ujemny: wezly wykluczone");
    builder.Add("IgnoreWalkingNodeEntityTags", &T::m_ignoreWalkingNodeEntityTags, kInput,
                "Wezly zajete przez obiekty z tymi tagami sa pomijane");
    builder.Add("SaveAsTarget", &T::m_saveAsTarget, kInput, "Zapisuje przedmiot rowniez jako cel postaci");
    builder.Add("IgnoreMyself", &T::m_ignoreMyself, 0, "Nigdy nie wybiera samej postaci");
    builder.Add("MaxPathDistance", &T::m_maxPathDistance, kInput,
                "Z CheckPath: najdluzsza droga; ujemna: bez limitu");
    builder.Add("GetClosestByPath", &T::m_getClosestByPath, kInput,
                "Bez GetClosest: wybiera przedmiot z najkrotsza droga");
    builder.Add("ItemNames", &T::m_itemNames, kInput, "Tylko obiekty o tych nazwach; pusta: dowolne");
    builder.Add("SameGroupAsMine", &T::m_sameGroupAsMine, 0, "Tylko obiekty ze wspolnym tagiem grupy");
    builder.Add("IgnoreMyProtector", &T::m_ignoreMyProtector, 0, "Dziecko nigdy nie wybiera swojego opiekuna")
        .SinceVersion(2);
}

void BTTaskDravonFindItem::OnInstanceDataInitialised(BehaviourTreeInstance& ctx, u32 base)
{
    // The base sets up the instance data before it is touched here; on release the fields are
    // emptied first and the base call comes last.
    DravonActionTask<BTTaskDravonFindItemData>::OnInstanceDataInitialised(ctx, base);
    FindItemSearch::ForgetRun(TaskData(ctx, base));
}

void BTTaskDravonFindItem::OnInstanceDataReleased(BehaviourTreeInstance& ctx, u32 base)
{
    FindItemSearch::ForgetRun(TaskData(ctx, base));
    DravonActionTask<BTTaskDravonFindItemData>::OnInstanceDataReleased(ctx, base);
}

// Runs every filter except the distance ones and reports the walking length for sorting by path.
// The tests are joined by "and", so one failure rejects the candidate. `item` may be null for an
// entity that is not an item entity: a required action then rejects it, while the item-wide
// reservation and running tests let it through.
bool BTTaskDravonFindItem::IsCandidateAccepted(SearchContext& search, DravonGameEntity& candidate,
                                               const DravonItemEntity* item, float& pathLength) const
{
    using namespace FindItemSearch;
    // Set before any return, so the caller gets a defined value; it stays 0 when paths are not
    // checked.
    pathLength = 0.0f;
    DravonGameEntity& agent = *search.agent;
    if (m_ignoreMyself && &candidate == &agent)
        return false;
    // The cheap checks come first, so the event is sent only for an agent tagged "Kid" that meets
    // a dweller among the candidates.
    if (m_ignoreMyProtector && candidate.IsInGroups(DRAVON_GROUP_DWELLER) && agent.HasTag("Kid"))
    {
        if (!search.protectorAsked)
        {
            DravonChildProtectorQuery query;
            agent.SendGameEvent(DRAVON_EVENT_GETCHILDPROTECTOR, &query, false);
            search.protector = query.protector;
            search.protectorAsked = true;
        }
        if (search.protector == &candidate)
            return false;
    }
    if (!search.actionTag.IsEmpty())
    {
        // Here any reservation entry blocks the action, the agent's own included. That is stricter
        // than the item-wide test below, which leaves the agent's entries out of the count.
        const VCDravonItemAction* action = item != nullptr ? item->GetActionWithTag(search.actionTag) : nullptr;
        if (action == nullptr || (search.notReservedAction && !action->GetReservations().IsEmpty()) ||
            (search.notRunningAction && action->GetIsRunning()))
            return false;
    }
    if (!search.itemTag.IsEmpty() && !candidate.HasTagName(search.itemTag))
        return false;
    if (search.notReservedItem && item != nullptr && !AcceptsOneMoreReservation(*item, &agent))
        return false;
    if (search.notRunningItem && item != nullptr && item->HasAnyRunningAction(nullptr))
        return false;
    if (CarriesAnyOf(candidate, search.excludeItemTags))
        return false;
    if (!search.itemNames.IsEmpty() && !IsNamedOneOf(candidate, search.itemNames))
        return false;
    if (search.checkPath)
    {
        // Without a walking graph nothing can be walked to.
        if (search.world == nullptr)
            return false;
        // The route is shared by all candidates, so the points of the previous one have to go
        // before the next path is searched.
        search.route.Clear();
        if (!DravonPathSearch::FindPath(*search.world, search.origin, candidate.GetGlobalPosition(), search.route,
                                        search.pathMask, m_maskCostMultiplier, false, false, &search.rules, -1,
                                        nullptr, false))
            return false;
        // The first point's remaining length stands for the whole route. With a limit of 10, a
        // route of 12 is rejected and one of exactly 10 is kept. A path found without any points
        // counts as length 0 and passes.
        if (!search.route.IsEmpty())
        {
            pathLength = search.route[0].RemainingLength;
            if (search.maxPathDistance >= 0.0f && pathLength > search.maxPathDistance)
                return false;
        }
    }
    // This test has to stay last: a shared tag returns true on the spot, so a filter placed after
    // it would be skipped for exactly those candidates. It also sends an event per candidate,
    // which the earlier filters keep rare. An agent without group tags accepts no one.
    if (m_sameGroupAsMine)
    {
        DravonPersonalInfo other;
        candidate.SendGameEvent(DRAVON_EVENT_GETPERSONALINFO, &other, false);
        for (const NameString& theirs : other.m_groupTags)
        {
            for (const NameString& mine : search.agentInfo.m_groupTags)
            {
                if (theirs == mine)
                    return true;
            }
        }
        return false;
    }
    return true;
}

// Fills `out` with the accepted entities. Sorted searches put the smallest key first and, when
// `keepNearest` is positive, return at most that many entries; an unsorted search returns all of
// them in gathering order and ignores the bound.
void BTTaskDravonFindItem::CollectCandidates(BehaviourTreeInstance& ctx, DravonGameEntity& agent,
                                             Dynarray<DravonFoundItem>& out, i32 keepNearest) const
{
    out.Clear();
    SearchContext search;
    search.agent = &agent;
    search.origin = agent.GetGlobalPosition();
    search.range = ReadBoundFloat(*this, &ctx, "Range", m_range);
    search.minRange = ReadBoundFloat(*this, &ctx, "MinRange", m_minRange);
    search.getClosest = ReadBoundBool(*this, &ctx, "GetClosest", m_getClosest);
    search.getClosestByPath = ReadBoundBool(*this, &ctx, "GetClosestByPath", m_getClosestByPath);
    search.actionTag = ReadBoundName(*this, &ctx, "ActionTag", m_actionTag);
    search.notRunningAction = ReadBoundBool(*this, &ctx, "NotRunningAction", m_notRunningAction);
    search.notReservedAction = ReadBoundBool(*this, &ctx, "NotReservedAction", m_notReservedAction);
    search.itemTag = ReadBoundName(*this, &ctx, "ItemTag", m_itemTag);
    ReadBoundNameList(*this, &ctx, "ExcludeItemTags", m_excludeItemTags, search.excludeItemTags);
    search.notRunningItem = ReadBoundBool(*this, &ctx, "NotRunningItem", m_notRunningItem);
    search.notReservedItem = ReadBoundBool(*this, &ctx, "NotReservedItem", m_notReservedItem);
    search.checkPath = ReadBoundBool(*this, &ctx, "CheckPath", m_checkPath);
    search.maxPathDistance = ReadBoundFloat(*this, &ctx, "MaxPathDistance", m_maxPathDistance);
    ReadBoundNameList(*this, &ctx, "ItemNames", m_itemNames, search.itemNames);
    // The agent's tags are the same for all candidates, so they are fetched once here, while each
    // candidate's are fetched during its test.
    if (m_sameGroupAsMine)
        agent.SendGameEvent(DRAVON_EVENT_GETPERSONALINFO, &search.agentInfo, false);

    DravonScene* scene = GetRunningDravonScene();
    if (search.checkPath)
    {
        // Stays null without a running scene, and the path test then rejects every candidate.
        search.world = scene != nullptr ? scene->GetDravonObject() : nullptr;
        search.rules.Walker = SafePointer<DravonGameEntity>(&agent);
        ReadBoundNameList(*this, &ctx, "IgnoreWalkingNodeEntityTags", m_ignoreWalkingNodeEntityTags,
                          search.rules.ForbiddenTags);
        // Starts at 0 so that an unanswered event adds nothing. The answer can only add bits: a
        // setting of 0x4 and an answer of 0x1 give 0x5.
        u32 additionalMask = 0;
        agent.SendGameEvent(DRAVON_EVENT_GETADDITIONALIGNOREMASK, &additionalMask, true);
        search.pathMask = ReadBoundUInt(*this, &ctx, "IgnoreMask", m_ignoreMask) | additionalMask;
    }

    const bool sorted = search.getClosest || search.getClosestByPath;
    // "GetClosest" wins when both settings are on. The path key comes from the path test, so with
    // "CheckPath" off all keys are 0 and gathering order decides.
    const bool keyByPath = !search.getClosest && search.getClosestByPath;
    const bool bounded = sorted && keepNearest > 0;
    // A bounded search keeps its entries in a heap whose top is the last of
    // them in order (the largest key, the later gathered on a tie), so an
    // entry takes a logarithmic step and the kept ones are sorted once.
    struct Kept
    {
        DravonFoundItem entry;
        i32 order;
    };
    // Serves as the heap's "less than", which puts the worst kept entry at index 0. Comparing the
    // order on equal keys makes the result repeatable and the same as a stable sort would give.
    auto comesBefore = [](const Kept& a, const Kept& b)
    { return a.entry.sortKey < b.entry.sortKey || (a.entry.sortKey == b.entry.sortKey && a.order < b.order); };
    Dynarray<Kept> kept;
    i32 nextOrder = 0;
    if (bounded)
        kept.SetCapacity(keepNearest);
    // Squared once so that the walk needs no square roots. A negative minimum would turn positive
    // here, which is why the test below looks at the sign of the original value.
    const float minRangeSquared = search.minRange * search.minRange;
    // Every step of the search but the key is a pure filter, so their order
    // does not change which entities pass: the cheap distance steps go
    // first, and a sorted search by distance that already keeps its bound
    // skips the candidate test (the path search among it) for an entity
    // that could not be kept anyway.
    const bool skipsHopeless = bounded && !keyByPath;
    // The distance steps, kept small so that the walk over the entities
    // inlines them: false when the entity at `distanceSquared` is out.
    auto passesDistance = [&](float distanceSquared)
    {
        // With a minimum of 3, a squared distance of 8 is out and 9 stays, so the limit itself is
        // allowed.
        if (search.minRange >= 0.0f && distanceSquared < minRangeSquared)
            return false;
        // Index 0 is read only once the heap is full. An entity exactly as far as the worst kept
        // one can be dropped untested, since it was gathered later and would lose the tie.
        return !skipsHopeless || kept.Size() < keepNearest || distanceSquared < kept[0].entry.sortKey;
    };
    auto distanceSquaredOf = [&](const DravonGameEntity& candidate)
    {
        const Vector offset = candidate.GetGlobalPosition() - search.origin;
        return offset.x * offset.x + offset.y * offset.y + offset.z * offset.z;
    };
    auto consider = [&](DravonGameEntity* candidate, const DravonItemEntity* asItem, bool testGroup,
                        float distanceSquared)
    {
        // Only the scene's list needs the group test; the gatherer was already asked for this
        // group.
        if (testGroup && !candidate->IsInGroups(DRAVON_GROUP_ITEM))
            return;
        float pathLength = 0.0f;
        if (!IsCandidateAccepted(search, *candidate, asItem, pathLength))
            return;
        // Keys are squared distances or plain path lengths, depending on the mode. They compare
        // only within one search, and readers of the published entries get them in the same form.
        const DravonFoundItem entry{candidate, keyByPath ? pathLength : distanceSquared};
        if (!bounded)
        {
            out.Add(entry);
            return;
        }
        // The number is spent even if the entry is then turned away; only the relative order
        // counts.
        const Kept candidateEntry{entry, nextOrder++};
        if (kept.Size() < keepNearest)
        {
            kept.Add(candidateEntry);
            std::push_heap(kept.begin(), kept.end(), comesBefore);
        }
        else if (comesBefore(candidateEntry, kept[0]))
        {
            // pop_heap moves the worst entry to the last slot, where the new one replaces it.
            // Keeping 2 of the keys 9, 4 and 1, the heap is full with 9 on top when 1 arrives; 9
            // is overwritten and 4 becomes the top.
            std::pop_heap(kept.begin(), kept.end(), comesBefore);
            kept[kept.Size() - 1] = candidateEntry;
            std::push_heap(kept.begin(), kept.end(), comesBefore);
        }
    };

    if (search.range >= 0.0f)
    {
        EntityManager& manager = GetEntityManager();
        // Leaves `out` empty, which Condition reports as a failed search.
        if (!manager.IsInitialised())
            return;
        // The entities are copied out before any test: a test's answer
        // (a component's event) must not see the gatherer's references.
        Dynarray<Entity*> gathered;
        {
            NearEntitiesGatherer gatherer(manager.GetEntityGrid());
            // The range is applied per axis, so the area is a box and not a sphere: with a range
            // of 5, an item offset by 4 on two axes is gathered although it lies about 5.7 away.
            gatherer._InitWithinExtents(DRAVON_GROUP_ITEM, search.origin, search.range, search.range,
                                        search.range);
            gathered.SetCapacity(gatherer.GetEntitiesNumber());
            for (i32 i = 0; i < gatherer.GetEntitiesNumber(); ++i)
                gathered.Add(gatherer.GetEntity(i));
        }
        for (Entity* entity : gathered)
        {
            DravonGameEntity* candidate = DravonGameEntity::From(entity);
            if (candidate == nullptr)
                continue;
            const float distanceSquared = distanceSquaredOf(*candidate);
            if (passesDistance(distanceSquared))
                consider(candidate, DravonItemEntity::From(entity), false, distanceSquared);
        }
    }
    else if (scene != nullptr)
    {
        // The scene's list holds item entities of any group.
        for (const SafePointer<DravonItemEntity>& slot : scene->GetItemEntities())
        {
            DravonItemEntity* item = slot.Get();
            if (item == nullptr)
                continue;
            const float distanceSquared = distanceSquaredOf(*item);
            if (passesDistance(distanceSquared))
                consider(item, item, true, distanceSquared);
        }
    }
    if (bounded)
    {
        // Turns the heap into ascending order, best entry first. The array is no longer a heap
        // afterwards, so nothing may be pushed after this.
        std::sort_heap(kept.begin(), kept.end(), comesBefore);
        out.SetCapacity(kept.Size());
        for (const Kept& entry : kept)
            out.Add(entry.entry);
        return;
    }
    // Ties keep gathering order, as an insertion after equal keys would.
    if (sorted)
        std::stable_sort(out.begin(), out.end(),
                         [](const DravonFoundItem& a, const DravonFoundItem& b) { return a.sortKey < b.sortKey; });
}

// Points one phase's go-to variable at the item. With an action tag that the item answers to, the
// place is where the action wants this agent to stand; otherwise it is the item's own position.
// Returns false only when the blackboard lacks the variable.
bool BTTaskDravonFindItem::WriteDestination(BehaviourTreeInstance& ctx, DravonGameEntity& agent,
                                            DravonGameEntity& item, DravonTaskPhase phase) const
{
    DravonGoToDestination* destination =
        GetGoToDestinationVariable(agent.GetAIBlackboard(), GoToDestinationVariableName(phase));
    if (destination == nullptr)
        return false;
    const NameString actionTag = ReadBoundName(*this, &ctx, "ActionTag", m_actionTag);
    DravonItemEntity* owner = DravonItemEntity::From(&item);
    VCDravonItemAction* action =
        !actionTag.IsEmpty() && owner != nullptr ? owner->GetActionWithTag(actionTag) : nullptr;
    // Written even when null, so that an action from an earlier destination does not stay beside
    // the new item.
    destination->action = SafePointer<VCDravonItemAction>(action);
    destination->item = SafePointer<DravonGameEntity>(&item);
    if (action != nullptr)
    {
        destination->transform = action->GetActionPosition(&agent, nullptr);
    }
    else
    {
        const Vector position = item.GetGlobalPosition();
        destination->transform.LoadTranslation(position.x, position.y, position.z);
    }
    // Only the running destination loses its animation override; evaluating the condition leaves
    // that field alone.
    if (phase == DravonTaskPhase::Run)
        destination->overrideAnimation = NameString();
    return true;
}

// Rebuilds the published list from the weak references and not from the stored raw pointers,
// because entities may have gone between Condition and Start. The survivors close up: if the
// middle one of three has gone, the first and third land in slots 0 and 1 with their own sort
// keys.
void BTTaskDravonFindItem::WriteFoundItems(AIBlackboard& blackboard, BTTaskDravonFindItemData& data,
                                           DravonTaskPhase phase)
{
    DravonFoundItems* found = GetFoundItemsVariable(blackboard, FoundItemsVariableName(phase));
    if (found == nullptr)
        return;
    *found = DravonFoundItems();
    for (i32 i = 0; i < data.found.count; ++i)
    {
        if (DravonGameEntity* entity = data.foundRefs[i].Get())
            found->entries[found->count++] = DravonFoundItem{entity, data.found.entries[i].sortKey};
    }
}

// Searches, chooses one item, stores the outcome for Start and publishes it for the condition
// phase. Nothing is stored or published until at least one candidate has been found.
i32 BTTaskDravonFindItem::Condition(BehaviourTreeInstance& ctx, u32 base)
{
    DravonGameEntity* agent = GetTaskAgent(ctx);
    BTTaskDravonFindItemData* data = TaskData(ctx, base);
    if (agent == nullptr || data == nullptr)
        return kBehaviourFailure;
    // A sorted search needs only the entries kept; the random pick draws
    // over them all.
    Dynarray<DravonFoundItem> candidates;
    CollectCandidates(ctx, *agent, candidates, DravonFoundItems::kCapacity);
    // This return also protects the random pick below, which divides by the number of candidates.
    if (candidates.IsEmpty())
        return kBehaviourFailure;

    const i32 kept = std::min(candidates.Size(), DravonFoundItems::kCapacity);
    data->found = DravonFoundItems();
    // Walks the full capacity so that slots beyond the kept count are emptied and hold no
    // reference from an earlier, longer result.
    for (i32 i = 0; i < DravonFoundItems::kCapacity; ++i)
        data->foundRefs[i] = SafePointer<DravonGameEntity>(i < kept ? candidates[i].entity : nullptr);
    for (i32 i = 0; i < kept; ++i)
        data->found.entries[i] = candidates[i];
    data->found.count = kept;

    const bool sorted = ReadBoundBool(*this, &ctx, "GetClosest", m_getClosest) ||
                        ReadBoundBool(*this, &ctx, "GetClosestByPath", m_getClosestByPath);
    // A sorted list has its best entry in front. Otherwise the draw covers all candidates: with 5
    // of them, a draw of 13 picks index 3. When there are more than the stored list holds, the
    // chosen item may be missing from that list.
    const u32 index = sorted ? 0u : RandomMWC() % static_cast<u32>(candidates.Size());
    DravonGameEntity* chosen = candidates[static_cast<i32>(index)].entity;
    data->item = SafePointer<DravonGameEntity>(chosen);
    data->itemGUID = chosen->GetGUID();

    WriteDestination(ctx, *agent, *chosen, DravonTaskPhase::Condition);
    WriteFoundItems(agent->GetAIBlackboard(), *data, DravonTaskPhase::Condition);
    return kBehaviourSuccess;
}

// Confirms the stored choice and does not repeat any filter, so an item reserved or moved since
// the evaluation is still taken. Its place is worked out anew, so the destination uses the current
// position.
i32 BTTaskDravonFindItem::Start(BehaviourTreeInstance& ctx, u32 base)
{
    DravonGameEntity* agent = GetTaskAgent(ctx);
    BTTaskDravonFindItemData* data = TaskData(ctx, base);
    DravonGameEntity* item = data != nullptr ? data->item.Get() : nullptr;
    if (agent == nullptr || item == nullptr)
        return kBehaviourFailure;
    AIBlackboard& blackboard = agent->GetAIBlackboard();
    WriteDestination(ctx, *agent, *item, DravonTaskPhase::Run);
    WriteFoundItems(blackboard, *data, DravonTaskPhase::Run);
    // The condition variables are written again as well, so that both phases describe the same
    // item and the same surviving entries.
    WriteDestination(ctx, *agent, *item, DravonTaskPhase::Condition);
    WriteFoundItems(blackboard, *data, DravonTaskPhase::Condition);
    // Optional, and done for both target variables so that evaluating and running tasks see one
    // target. With the setting off, the existing targets stay untouched.
    if (ReadBoundBool(*this, &ctx, "SaveAsTarget", m_saveAsTarget))
    {
        for (const char* name : {kBlackboardConditionAttackTarget, kBlackboardAttackTarget})
        {
            if (DravonBlackboardEntity* target = GetEntityVariable(blackboard, name))
                target->entity = SafePointer<DravonGameEntity>(item);
        }
    }
    return kBehaviourSuccess;
}

void BTTaskDravonFindItem::FillDebugInfo(BehaviourTreeInstance& ctx, char* label, u32 labelCapacity, char* value,
                                         u32 valueCapacity)
{
    // Shows the attack target, which is this task's item only if "SaveAsTarget" has written it
    // there.
    FillAttackTargetDebugInfo(ctx, label, labelCapacity, value, valueCapacity);
}
