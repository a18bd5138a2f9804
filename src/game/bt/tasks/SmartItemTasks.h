#pragma once
#include "core/weak/SafePointer.h"
#include "game/bt/tasks/FindItemTask.h"

class BehaviourTreeEntity;
class DravonGameEntity;

// Tasks that run an item's own behaviour tree for the agent. A tree runs
// with the parent of its tree entity as its agent, so an item's tree is
// asked or run for a character through a tree entity placed under that
// character. While a character runs an item's tree, its "RememberedEnemies"
// entry named "RunningItem" refers to the item, so that the item's tree can
// find the item it belongs to; every run puts back what that entry named
// before it, so nested runs stack on the one entry. The tree entity a run
// creates is destroyed when the run ends.

// Chooses a smart item (an item whose template names an item-action tree)
// for the agent and runs that item's tree until it ends. Evaluation takes an
// introduction item when the agent's smart-objects component names one;
// otherwise it passes the agent's smart-item probability with one draw of
// the shared linear congruential generator, searches as the find-item task
// does ("ActionTag" defaults to "TreeItem") and keeps the candidates the
// agent knows, does not ignore and weighs above 0, that nobody else runs
// ("RunningSmart") and whose own tree accepts the agent (its root's
// condition passes with the agent as parent). With "GetClosest" the first
// of them is chosen, otherwise one by weight with a second draw.
// "AvoidPreviousItem" leaves out the item this node ran last for the agent
// unless nothing else is usable.
//
// Start fails (1) when the chosen item is gone since, and succeeds (0)
// without running anything when the item's tree template cannot be made.
// The run succeeds whether the item's tree succeeds or fails; while it runs
// the item carries "RunningSmart" and the running branch may be
// interrupted only when the item's tree allows it. Main thread only.
class BTTaskDravonEntityFindAndRunSmartItem
    : public RTTIReflected<BTTaskDravonEntityFindAndRunSmartItem, BTTaskDravonFindItem>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityFindAndRunSmartItem";
    static constexpr const char* kTaskHelpText =
        "Wybiera smart item wedlug wag postaci i uruchamia jego wlasne drzewo az do konca.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityFindAndRunSmartItem>& builder);

    BTTaskDravonEntityFindAndRunSmartItem();

    i32 Condition(BehaviourTreeInstance& ctx, u32 base) override;
    i32 Start(BehaviourTreeInstance& ctx, u32 base) override;
    i32 Execute(BehaviourTreeInstance& ctx, u32 base) override;
    void Finish(BehaviourTreeInstance& ctx, u32 base, bool interrupted) override;
    bool IsInterruptible(BehaviourTreeInstance& ctx, u32 base) override;

private:
    bool m_debugLog = false;
    bool m_avoidPreviousItem = false;
};

struct BTTaskDravonEntityRunItemTreeData
{
    // The tree entity the run created; weak, so one destroyed meanwhile
    // reads as none.
    SafePointer<BehaviourTreeEntity> treeEntity;
    // What the "RunningItem" entry named before the run.
    SafePointer<DravonGameEntity> previousRunningItem;
};

// Runs, for the agent, the tree an item action named beforehand in the
// agent's "ItemTree" (template, tree and item) and ends with success when
// that tree ends, whatever its result; succeeds at once when the template
// cannot be made. While it runs, "RunningItem" refers to the "ItemTree"
// item; an item that is gone gets no entry rather than one at a made-up
// place. Main thread only.
class BTTaskDravonEntityRunItemTree
    : public RTTIReflectedNode<BTTaskDravonEntityRunItemTree,
                               DravonActionTask<BTTaskDravonEntityRunItemTreeData>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityRunItemTree";
    static constexpr const char* kTaskHelpText =
        "Uruchamia drzewo wskazane przez akcje przedmiotu w zmiennej \"ItemTree\" az do jego konca.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityRunItemTree>& builder) { (void)builder; }

    i32 Start(BehaviourTreeInstance& ctx, u32 base) override;
    i32 Execute(BehaviourTreeInstance& ctx, u32 base) override;
    void Finish(BehaviourTreeInstance& ctx, u32 base, bool interrupted) override;
    bool IsInterruptible(BehaviourTreeInstance& ctx, u32 base) override;
};
