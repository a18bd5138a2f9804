/*
 * Lets an agent pick a usable item and run that item's behaviour tree, or run a tree named on its
 * blackboard, as a separate tree entity under the agent. Start makes the entity and points the
 * agent's "RunningItem" entry at the item, Execute updates the tree until it stops running, and
 * Finish destroys it and puts the entry back. The finding task first asks the candidates' own
 * trees in Condition and leaves its choice in the task data for Start. Trees and events can remove
 * the agent, an item or a tree, so the code holds weak pointers across such calls and tests them
 * afterwards.
 */
#include "game/bt/tasks/SmartItemTasks.h"

#include "ai/nodes/BehaviourTreeInstance.h"
#include "ai/trees/BehaviourTreeEntity.h"
#include "core/log/GameConsole.h"
#include "core/math/Matrix.h"
#include "game/bt/DravonTaskBoundReads.h"
#include "game/bt/DravonTaskContext.h"
#include "game/bt/DravonTaskRegistration.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEntityBlackboard.h"
#include "game/entities/DravonGameEvents.h"
#include "game/entities/components/DravonSmartItemQueries.h"
#include "game/entities/components/DravonSmartObjectEntry.h"
#include "game/items/DravonItemEntity.h"
#include "scene/EntityManager.h"

static const DravonTaskRegistration<BTTaskDravonEntityFindAndRunSmartItem> s_findAndRunSmartItemRegistration;
static const DravonTaskRegistration<BTTaskDravonEntityRunItemTree> s_runItemTreeRegistration;

namespace SmartItemRuns
{
// Name of the entry in the agent's remembered entities that tells a tree which item it is being
// asked about or run for.
constexpr const char* kRunningItem = "RunningItem";
// Tag on an item while the finding task runs it: Start adds it, Finish removes it, and Condition
// passes over candidates that carry it.
constexpr const char* kRunningSmart = "RunningSmart";
constexpr const char* kDefaultActionTag = "TreeItem";

BehaviourTreeEntity* AsTreeEntity(Entity* entity)
{
    // The class is tested before the static_cast, which checks nothing itself. Null and entities
    // of another kind both give null, so callers need one test.
    if (entity == nullptr || !entity->GetRTTIClass()->IsKindOf(BehaviourTreeEntity::GetStaticRTTIClass()))
        return nullptr;
    return static_cast<BehaviourTreeEntity*>(entity);
}

// The index of the agent's "RunningItem" entry, -1 when there is none.
// Looked up afresh after anything that may have run a tree: a tree may add
// or remove entries and so move them.
i32 FindRunningItemEntry(const DravonRememberedEntities& remembered)
{
    const NameString name(kRunningItem);
    for (i32 i = 0; i < remembered.entries.Size(); ++i)
    {
        if (remembered.entries[i].rememberedAs == name)
            return i;
    }
    return -1;
}

void PointEntryAt(DravonRememberedEntity& entry, DravonGameEntity* item)
{
    // With a null item the entry refers to nothing but keeps its last position, as there is no
    // entity to take a new one from.
    entry.entity = SafePointer<DravonGameEntity>(item);
    if (item != nullptr)
        entry.position = item->GetGlobalPosition();
    entry.linkIndex = 0;
}

// Points the "RunningItem" entry at `item`, appending the entry when there
// is none; an item that is gone (null) gets no new entry, and an existing
// entry then refers to nothing rather than to the item before it.
void PointRunningItemAt(DravonRememberedEntities& remembered, DravonGameEntity* item)
{
    const i32 at = FindRunningItemEntry(remembered);
    if (at >= 0)
    {
        PointEntryAt(remembered.entries[at], item);
        return;
    }
    if (item == nullptr)
        return;
    // The new entry is filled in completely before it is added, so the list never holds a
    // half-written one.
    DravonRememberedEntity entry;
    entry.rememberedAs = NameString(kRunningItem);
    PointEntryAt(entry, item);
    remembered.entries.Add(entry);
}

void RemoveRunningItemEntry(DravonRememberedEntities& remembered)
{
    const i32 at = FindRunningItemEntry(remembered);
    if (at >= 0)
        remembered.entries.RemoveAt(at);
}

// Puts back what the entry named before a run: `previous` when it still
// exists, otherwise no entry at all.
void RestoreRunningItem(DravonGameEntity& agent, DravonGameEntity* previous)
{
    // Looked up here and not passed in, because the callers have just stopped a tree that may have
    // changed the blackboard.
    DravonRememberedEntities* remembered = GetRememberedEnemiesVariable(agent.GetAIBlackboard());
    if (remembered == nullptr)
        return;
    if (previous != nullptr)
        PointRunningItemAt(*remembered, previous);
    else
        RemoveRunningItemEntry(*remembered);
}

// The option the agent's own tree entities run with: that of its first
// live one, else that of the tree entity running this instance.
u8 AgentTreeOption(BehaviourTreeInstance& ctx, const DravonGameEntity& agent)
{
    for (const SafePointer<BehaviourTreeEntity>& own : agent.GetBehaviourTreeEntities())
    {
        if (const BehaviourTreeEntity* live = own.Get())
            return live->GetOption();
    }
    const BehaviourTreeEntity* running = AsTreeEntity(ctx.GetOwner());
    return running != nullptr ? running->GetOption() : 0;
}

// A new tree entity of `templateName` under the agent at the identity
// transform, running `treeName`; null when the template cannot be made
// (the entity manager logs why) or makes no tree entity.
BehaviourTreeEntity* CreateRunTreeEntity(BehaviourTreeInstance& ctx, DravonGameEntity& agent,
                                         const NameString& templateName, const NameString& treeName)
{
    // Creating the entity and setting its tree may both run code that removes the agent, so it is
    // tested again after each of them.
    const SafePointer<DravonGameEntity> alive(&agent);
    Entity* created = GetEntityManager().CreateEntityInGame(templateName.c_str(), &agent, Matrix::ONE, 0);
    BehaviourTreeEntity* tree = AsTreeEntity(created);
    if (tree == nullptr)
    {
        if (created != nullptr)
        {
            GameConsole::PrintErrorMessage(0, "Template %s makes no behaviour tree entity",
                                           templateName.c_str());
            // An entity of the wrong kind was still created under the agent; without this, each
            // failed attempt would leave another one there.
            created->DeleteMe();
        }
        return nullptr;
    }
    if (!alive)
        return nullptr;
    const SafePointer<BehaviourTreeEntity> made(tree);
    // The tree is set before the option. Setting it may remove the new entity, hence the test
    // before the option is written.
    tree->SetTree(treeName.c_str());
    if (!made || !alive)
        return nullptr;
    tree->SetOption(AgentTreeOption(ctx, agent));
    return tree;
}

// Ends a run's tree and destroys its entity, so that stopped tree entities
// do not pile up under the agent.
void EndRunTree(SafePointer<BehaviourTreeEntity>& slot)
{
    BehaviourTreeEntity* tree = slot.Get();
    // The slot is emptied before the tree is stopped, so code that runs during the stop finds no
    // tree here, and a second call does nothing.
    slot = SafePointer<BehaviourTreeEntity>();
    if (tree == nullptr)
        return;
    // Stopping the tree may already remove its entity; DeleteMe must then not be called on it.
    const SafePointer<BehaviourTreeEntity> alive(tree);
    tree->StopTree();
    if (alive)
        tree->DeleteMe();
}

// Reduces the tree's answer to running or success: a tree that fails, or whose entity is gone,
// also ends the task with success. The item's own failure therefore does not reach the tree that
// holds this task.
i32 UpdateRunTree(const SafePointer<BehaviourTreeEntity>& slot)
{
    BehaviourTreeEntity* tree = slot.Get();
    if (tree == nullptr)
        return kBehaviourSuccess;
    return tree->UpdateTree() == kBehaviourRunning ? kBehaviourRunning : kBehaviourSuccess;
}

bool IsRunTreeInterruptible(const SafePointer<BehaviourTreeEntity>& slot)
{
    BehaviourTreeEntity* tree = slot.Get();
    // With no tree left there is nothing to protect, so the task may be interrupted.
    return tree == nullptr || tree->IsTreeInterruptible();
}

// One usable candidate and its weight.
struct Usable
{
    // Held weakly, since the tree of a later candidate may remove an item that was already
    // accepted.
    SafePointer<DravonGameEntity> item;
    // A share relative to the other entries, not a chance by itself: weights 1 and 3 give the
    // second item three draws in four.
    float weight = 0.0f;
};
} // namespace SmartItemRuns

// ---- Finding and running a smart item ----

BTTaskDravonEntityFindAndRunSmartItem::BTTaskDravonEntityFindAndRunSmartItem()
{
    m_actionTag = NameString(SmartItemRuns::kDefaultActionTag);
}

void BTTaskDravonEntityFindAndRunSmartItem::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonEntityFindAndRunSmartItem>& builder)
{
    using T = BTTaskDravonEntityFindAndRunSmartItem;
    builder.Add("DebugLog", &T::m_debugLog, 0, "Loguje kazde uruchomione drzewo przedmiotu");
    // Has an effect only while "GetClosest" reads false; Condition otherwise treats the last item
    // like the others.
    builder.Add("AvoidPreviousItem", &T::m_avoidPreviousItem, 0,
                "Nie wybiera ponownie ostatniego przedmiotu, chyba ze jest jedynym");
}

// Chooses the item for Start in stages: an introduction item wins at once; otherwise a roll
// decides whether to look at all, each candidate is filtered and its tree asked, the "RunningItem"
// entry is put back, and one of the accepted items is taken. The result is left in data->item and
// data->itemGUID.
i32 BTTaskDravonEntityFindAndRunSmartItem::Condition(BehaviourTreeInstance& ctx, u32 base)
{
    using namespace SmartItemRuns;
    DravonGameEntity* agent = GetTaskAgent(ctx);
    BTTaskDravonFindItemData* data = TaskData(ctx, base);
    if (agent == nullptr || data == nullptr)
        return kBehaviourFailure;
    const SafePointer<DravonGameEntity> agentAlive(agent);

    // An introduction item is used now, whoever else runs it.
    DravonIntroSmartItemQuery intro;
    agent->SendGameEvent(DRAVON_EVENT_GETINTROSMARTITEM, &intro, false);
    // This return skips the probability roll, the ignore query, the running tag and the item's own
    // tree condition, and leaves the "RunningItem" entry untouched.
    if (DravonGameEntity* introItem = DravonGameEntity::From(intro.Item))
    {
        data->item = SafePointer<DravonGameEntity>(introItem);
        data->itemGUID = introItem->GetGUID();
        return kBehaviourSuccess;
    }
    // The event may have removed the agent, which is used again just below.
    if (!agentAlive)
        return kBehaviourFailure;

    DravonSmartItemsValueQuery probability;
    // Preset so that an unanswered event does not hold the agent back. With an answer of 0.3, a
    // draw of 0.3 goes on and a draw of 0.4 fails.
    probability.Value = 1.0f;
    agent->SendGameEvent(DRAVON_EVENT_GETSMARTITEMSPROBABILITY, &probability, false);
    if (DrawTaskFraction() > probability.Value)
        return kBehaviourFailure;

    DravonRememberedEntities* remembered = GetRememberedEnemiesVariable(agent->GetAIBlackboard());
    if (remembered == nullptr)
        return kBehaviourFailure;
    SafePointer<DravonGameEntity> previous;
    {
        const i32 at = FindRunningItemEntry(*remembered);
        if (at >= 0)
        {
            // Copied out because the loop below points this entry at one candidate after another.
            previous = remembered->entries[at].entity;
        }
        else
        {
            DravonRememberedEntity entry;
            entry.rememberedAs = NameString(kRunningItem);
            entry.linkIndex = 0;
            remembered->entries.Add(entry);
        }
    }
    // Settled before any candidate's tree runs, so an item that disappears during the loop still
    // counts as having been there.
    const bool hadPrevious = previous.Get() != nullptr;

    Dynarray<DravonFoundItem> found;
    CollectCandidates(ctx, *agent, found);
    // The candidates' own trees run below: keep them weakly from here on.
    DynarraySafe<SafePointer<DravonGameEntity>> candidates;
    candidates.SetCapacity(found.Size());
    for (const DravonFoundItem& entry : found)
        candidates.Add(SafePointer<DravonGameEntity>(entry.entity));

    // Read once, before the candidates' trees run: the same answer then governs both the treatment
    // of the last item and the final choice, even if a tree changes the bound value.
    const bool getClosest = ReadBoundBool(*this, &ctx, "GetClosest", m_getClosest);
    // Used only for comparing addresses, never followed, so it does no harm if the item goes
    // during the loop.
    const DravonGameEntity* lastRun = data->lastRunItem.Get();
    DynarraySafe<Usable> usable;
    Usable fallback;
    float total = 0.0f;
    for (const SafePointer<DravonGameEntity>& slot : candidates)
    {
        DravonGameEntity* candidate = slot.Get();
        // Once the agent is gone the remaining candidates are merely skipped, and the test after
        // the loop fails the condition.
        if (candidate == nullptr || !agentAlive)
            continue;
        DravonSmartItemIgnoredQuery query;
        query.Candidate = candidate;
        agent->SendGameEvent(DRAVON_EVENT_ISSMARTITEMIGNORED, &query, false);
        // A zero weight has to be dropped here: with weights 0 and 2 and a draw of 0, the running
        // sum of 0 already reaches 0 and would choose the first item. The event may also have
        // removed the candidate or the agent, so both are tested before going on.
        if (query.Ignored || !query.Listed || query.Probability == 0.0f || !slot || !agentAlive)
            continue;
        if (candidate->HasTagName(NameString(kRunningSmart)))
            continue;
        DravonItemEntity* asItem = DravonItemEntity::From(candidate);
        // This is the item's existing tree, used only to ask its condition. Start makes a separate
        // tree entity for the run.
        BehaviourTreeEntity* tree = asItem != nullptr ? AsTreeEntity(asItem->GetItemActionTree()) : nullptr;
        if (tree == nullptr)
            continue;

        // The item's tree is asked with the agent as its agent.
        const SafePointer<BehaviourTreeEntity> treeAlive(tree);
        tree->SetParent(agent);
        // The tree must find the candidate under "RunningItem" when its condition is evaluated.
        // The list is fetched again for each candidate, since the tree asked before may have
        // changed it.
        if (DravonRememberedEntities* entries = GetRememberedEnemiesVariable(agent->GetAIBlackboard()))
            PointRunningItemAt(*entries, candidate);
        const i32 answer = tree->CheckTreeCondition();
        // A tree that removed itself has no parent to be given back and no answer worth using.
        if (!treeAlive)
            continue;
        if (!slot)
        {
            // The item went while its tree was asked: the tree goes with it.
            tree->DeleteMe();
            continue;
        }
        // The tree goes back under its item before the answer is judged, so that a refusal does
        // not leave it attached to the agent.
        tree->SetParent(candidate);
        if (answer != kBehaviourSuccess || !agentAlive)
            continue;
        // The item run last is set aside with its weight and not dropped; it comes back after the
        // loop if nothing else was usable.
        if (m_avoidPreviousItem && candidate == lastRun && !getClosest)
        {
            fallback.item = slot;
            fallback.weight = query.Probability;
            continue;
        }
        // Added in candidate order, which the "GetClosest" choice below relies on.
        usable.Add(Usable{slot, query.Probability});
        total += query.Probability;
    }
    if (!agentAlive)
        return kBehaviourFailure;
    if (usable.IsEmpty() && fallback.item.Get() != nullptr)
    {
        usable.Add(fallback);
        // The fallback was never counted, so total is still 0 here and has to become its weight,
        // to match the list's single entry.
        total = fallback.weight;
    }

    if (DravonRememberedEntities* entries = GetRememberedEnemiesVariable(agent->GetAIBlackboard()))
    {
        // An earlier item is put back if it still exists; if it went during the loop, the entry is
        // removed so that it does not go on naming the last candidate asked.
        if (hadPrevious)
        {
            if (previous.Get() != nullptr)
                PointRunningItemAt(*entries, previous.Get());
            else
                RemoveRunningItemEntry(*entries);
        }
        else if (!candidates.IsEmpty())
        {
            RemoveRunningItemEntry(*entries);
        }
    }

    // Items may have gone while later trees were asked.
    for (i32 i = usable.Size() - 1; i >= 0; --i)
    {
        // Walking backwards keeps RemoveAt from shifting entries not yet visited. The weight is
        // taken off total as well; otherwise the draw could reach past the remaining weights and
        // favour the last item.
        if (usable[i].item.Get() == nullptr)
        {
            total -= usable[i].weight;
            usable.RemoveAt(i);
        }
    }
    if (usable.IsEmpty())
        return kBehaviourFailure;

    // With "GetClosest" this is final: the first accepted item in the order CollectCandidates
    // listed them, whatever the weights.
    DravonGameEntity* chosen = usable[0].item.Get();
    if (!getClosest)
    {
        // Weighted draw: for weights 1 and 3, total is 4. A draw of 0.25 gives a reach of 1 and
        // takes the first item, whose sum is 1; a draw of 0.5 gives 2 and takes the second, where
        // the sum is 4.
        const float reach = DrawTaskFraction() * total;
        float sum = 0.0f;
        for (const Usable& entry : usable)
        {
            sum += entry.weight;
            // Set before the sum is tested, so that if rounding keeps the sum just below reach,
            // the last item is still chosen.
            chosen = entry.item.Get();
            if (sum >= reach)
                break;
        }
    }
    data->item = SafePointer<DravonGameEntity>(chosen);
    data->itemGUID = chosen->GetGUID();
    return kBehaviourSuccess;
}

// Turns the item left by Condition into a run. The order matters: the tree entity is made first,
// then the old "RunningItem" is saved, then the entry is overwritten, and the item is tagged last.
i32 BTTaskDravonEntityFindAndRunSmartItem::Start(BehaviourTreeInstance& ctx, u32 base)
{
    using namespace SmartItemRuns;
    DravonGameEntity* agent = GetTaskAgent(ctx);
    BTTaskDravonFindItemData* data = TaskData(ctx, base);
    // The item may have gone since Condition chose it; the weak pointer then gives null and the
    // start fails.
    DravonGameEntity* item = data != nullptr ? data->item.Get() : nullptr;
    if (agent == nullptr || item == nullptr)
        return kBehaviourFailure;
    data->itemGUID = item->GetGUID();

    const DravonItemEntity* asItem = DravonItemEntity::From(item);
    // Both names are copied before the tree entity is made, because making it may remove the item
    // they come from.
    const NameString templateName = asItem != nullptr ? asItem->GetItemActionBTreeTemplate() : NameString();
    const NameString treeName = asItem != nullptr ? asItem->GetItemActionBTreeName() : NameString();
    const SafePointer<DravonGameEntity> itemAlive(item);
    const SafePointer<DravonGameEntity> agentAlive(agent);
    BehaviourTreeEntity* tree = CreateRunTreeEntity(ctx, *agent, templateName, treeName);
    // Without a tree entity the task counts as done, and neither the item's tag nor the
    // "RunningItem" entry has been touched.
    if (tree == nullptr)
        return kBehaviourSuccess;
    // Stored before the tests below, so that the failure path can end the tree through the same
    // slot as Finish.
    data->treeEntity = SafePointer<BehaviourTreeEntity>(tree);
    if (!itemAlive || !agentAlive)
    {
        // Making the tree took the item (or the agent) away: nothing to run.
        EndRunTree(data->treeEntity);
        return kBehaviourFailure;
    }

    // Cleared first so that nothing from an earlier run is restored. It stays null when no live
    // item was named before, and Finish then removes the entry.
    data->previousRunningItemGUID = SimpleGUID();
    if (DravonRememberedEntities* remembered = GetRememberedEnemiesVariable(agent->GetAIBlackboard()))
    {
        const i32 at = FindRunningItemEntry(*remembered);
        if (at >= 0)
        {
            if (const DravonGameEntity* before = remembered->entries[at].entity.Get())
                data->previousRunningItemGUID = before->GetGUID();
        }
        PointRunningItemAt(*remembered, item);
    }

    if (m_debugLog)
    {
        GameConsole::PrintWarningMessage(0,
                                         "BTTaskDravonEntityFindAndRunSmartItem LOG: Running item with "
                                         "template name: %s with tree %s from "
                                         "treetemplate %s",
                                         GetSmartObjectTemplateName(item).c_str(), treeName.c_str(),
                                         templateName.c_str());
    }
    // Tagged after the last failure return, so a start that fails leaves no tag that would keep
    // the item from being chosen.
    item->AddTag(NameString(kRunningSmart));
    // Outlives this run in the task data: the next Condition compares candidates with it for
    // "AvoidPreviousItem".
    data->lastRunItem = SafePointer<DravonGameEntity>(itemAlive.Get());
    return kBehaviourRunning;
}

i32 BTTaskDravonEntityFindAndRunSmartItem::Execute(BehaviourTreeInstance& ctx, u32 base)
{
    BTTaskDravonFindItemData* data = TaskData(ctx, base);
    return data != nullptr ? SmartItemRuns::UpdateRunTree(data->treeEntity) : kBehaviourSuccess;
}

void BTTaskDravonEntityFindAndRunSmartItem::Finish(BehaviourTreeInstance& ctx, u32 base, bool interrupted)
{
    using namespace SmartItemRuns;
    (void)interrupted;
    BTTaskDravonFindItemData* data = TaskData(ctx, base);
    if (data == nullptr)
        return;
    EntityManager& manager = GetEntityManager();
    // Found by its GUID, not through data->item, which an evaluation of Condition can overwrite
    // with another choice.
    if (DravonGameEntity* item = DravonGameEntity::From(manager.FindEntityByGUID(data->itemGUID)))
        item->RemoveTag(NameString(kRunningSmart));
    // The tree is stopped while "RunningItem" still names this run's item; the earlier item is put
    // back only afterwards.
    EndRunTree(data->treeEntity);
    // Fetched after the tree has stopped, since stopping it may have removed the agent.
    if (DravonGameEntity* agent = GetTaskAgent(ctx))
    {
        // A null GUID skips the lookup, and the null result makes RestoreRunningItem remove the
        // entry.
        DravonGameEntity* previous =
            data->previousRunningItemGUID.IsNull()
                ? nullptr
                : DravonGameEntity::From(manager.FindEntityByGUID(data->previousRunningItemGUID));
        RestoreRunningItem(*agent, previous);
    }
}

bool BTTaskDravonEntityFindAndRunSmartItem::IsInterruptible(BehaviourTreeInstance& ctx, u32 base)
{
    BTTaskDravonFindItemData* data = TaskData(ctx, base);
    return data == nullptr || SmartItemRuns::IsRunTreeInterruptible(data->treeEntity);
}

// ---- Running the tree an item action named ----

i32 BTTaskDravonEntityRunItemTree::Start(BehaviourTreeInstance& ctx, u32 base)
{
    using namespace SmartItemRuns;
    // Runs the tree that the blackboard's item-tree variable names. Unlike the finding task, it
    // makes no choice, does not tag the item and does not require it to exist.
    DravonGameEntity* agent = GetTaskAgent(ctx);
    BTTaskDravonEntityRunItemTreeData* data = TaskData(ctx, base);
    if (agent == nullptr || data == nullptr)
        return kBehaviourFailure;
    const DravonItemTree* itemTree = GetItemTreeVariable(agent->GetAIBlackboard());
    if (itemTree == nullptr)
        return kBehaviourFailure;
    // The names and the item are copied out before the tree entity is made, because that may
    // change the variable or remove the agent whose blackboard holds it.
    const NameString templateName = itemTree->templateName;
    const NameString treeName = itemTree->treeName;
    const SafePointer<DravonGameEntity> item = itemTree->item;
    const SafePointer<DravonGameEntity> agentAlive(agent);
    BehaviourTreeEntity* tree = CreateRunTreeEntity(ctx, *agent, templateName, treeName);
    if (tree == nullptr)
        return kBehaviourSuccess;
    data->treeEntity = SafePointer<BehaviourTreeEntity>(tree);
    if (!agentAlive)
    {
        EndRunTree(data->treeEntity);
        return kBehaviourFailure;
    }

    data->previousRunningItem = SafePointer<DravonGameEntity>();
    if (DravonRememberedEntities* remembered = GetRememberedEnemiesVariable(agent->GetAIBlackboard()))
    {
        const i32 at = FindRunningItemEntry(*remembered);
        // Saved before the entry is overwritten on the next step. Without an entry the slot keeps
        // the null set above, and Finish removes the entry made here.
        if (at >= 0)
            data->previousRunningItem = remembered->entries[at].entity;
        // If the item is gone, an existing entry is made to refer to nothing and no new one is
        // added; the tree runs all the same.
        PointRunningItemAt(*remembered, item.Get());
    }
    return kBehaviourRunning;
}

i32 BTTaskDravonEntityRunItemTree::Execute(BehaviourTreeInstance& ctx, u32 base)
{
    BTTaskDravonEntityRunItemTreeData* data = TaskData(ctx, base);
    return data != nullptr ? SmartItemRuns::UpdateRunTree(data->treeEntity) : kBehaviourSuccess;
}

void BTTaskDravonEntityRunItemTree::Finish(BehaviourTreeInstance& ctx, u32 base, bool interrupted)
{
    using namespace SmartItemRuns;
    (void)interrupted;
    BTTaskDravonEntityRunItemTreeData* data = TaskData(ctx, base);
    if (data == nullptr)
        return;
    EndRunTree(data->treeEntity);
    // Read after the tree has stopped, so an earlier item removed by that stop comes back as null
    // and its entry is dropped. The slot is then emptied, so a later Finish cannot restore it
    // again.
    DravonGameEntity* previous = data->previousRunningItem.Get();
    data->previousRunningItem = SafePointer<DravonGameEntity>();
    if (DravonGameEntity* agent = GetTaskAgent(ctx))
        RestoreRunningItem(*agent, previous);
}

bool BTTaskDravonEntityRunItemTree::IsInterruptible(BehaviourTreeInstance& ctx, u32 base)
{
    BTTaskDravonEntityRunItemTreeData* data = TaskData(ctx, base);
    // Asks the run's own tree, so a tree that may not be interrupted also protects this task.
    return data == nullptr || SmartItemRuns::IsRunTreeInterruptible(data->treeEntity);
}
