// The item-action tasks on characters that are item entities, with item
// actions of a script class run by the real script host: reservations
// shared by several characters up to the item's allowance, the agent's own
// action for the run of a branch, the running and destination gates, and
// the last action's result; once through the real movement component.
#include "game/bt/tasks/ItemActionTasks.h"
#include "GameTaskFixture.h"
#include "RealMovementTaskFixture.h"
#include "TaskParameterTable.h"
#include "game/bt/DravonTaskTargets.h"
#include "game/bt/DravonTaskVariables.h"
#include "game/bt/GameTaskClasses.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonGameEntityBlackboard.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/ScriptGlobal.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/VCDravonItemAction.h"
#include "game/movement/DravonItemActionState.h"
#include "game/script/GameScriptPackage.h"
#include "reflection/RTTIAddress.h"
#include "reflection/RTTIClass.h"
#include "reflection/RTTIProperty.h"
#include "script/LuaWrapper.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace itemactiontaskstest
{
// Every hook of the test actions writes a line: what began them and for
// whom, their updates, interruptions and completions.
constexpr const char* kActionScript = R"(
calls = {}
local function who(entity)
  if entity == nil then return 'nobody' end
  if theTarget ~= nil and entity == theTarget then return 'target' end
  return 'someone'
end
local function note(text) calls[#calls + 1] = text end
for _, class in ipairs({TestAction, OtherAction}) do
  function class:IsEnabled(user) return true end
  function class:OnBegin(user) note('begin ' .. who(user)) end
  function class:OnUpdate() note('update') end
  function class:OnInterrupt() note('interrupt') end
  function class:OnComplete(result) note('complete ' .. tostring(result)) end
end
)";

// What the movement of a character answers about its item actions: the
// running flag and action of DRAVON_EVENT_ISRUNNINGITEMACTION and the last
// action of DRAVON_EVENT_GETPREVIOUSITEMACTION, as the test sets them.
class ItemActionAnswer : public DravonComponent
{
public:
    // These two subscriptions are the only ones, and HandleGameEvent depends on that: its else
    // branch treats the payload of any other event as a pointer to an action. Subscribing to a
    // third event needs a branch of its own there.
    ItemActionAnswer()
    {
        SubscribeTo(DRAVON_EVENT_ISRUNNINGITEMACTION);
        SubscribeTo(DRAVON_EVENT_GETPREVIOUSITEMACTION);
    }
    // Answers by writing into the payload the sender passed in, whose type depends on the event
    // id. A null payload leaves nowhere to write and is ignored.
    void HandleGameEvent(DravonComponentHost&, i32 eventId, void* payload, void*) override
    {
        if (payload == nullptr)
            return;
        if (eventId == DRAVON_EVENT_ISRUNNINGITEMACTION)
        {
            auto* state = static_cast<DravonItemActionState*>(payload);
            state->Running = m_running;
            // The stored pointer gives null once the action is destroyed, so the answer can be
            // "running, but without an action". Some gate cases rely on that combination.
            state->Action = m_action.Get();
        }
        else
            *static_cast<VCDravonItemAction**>(payload) = m_previous.Get();
    }

    // Set independently of m_action, and a test has to keep the two in step itself; beginning or
    // ending an action does not change them.
    bool m_running = false;
    SafePointer<VCDravonItemAction> m_action;
    SafePointer<VCDravonItemAction> m_previous;
};

// Items belong to the fixture through m_items, while a character belongs to the tree made for it.
// Labels are keyed by entity address and serve only to print reservation lists in readable form.
class ItemActionTasks : public GameTaskFixture
{
protected:
    void SetUp() override
    {
        GameTaskFixture::SetUp();
        LinkGameTaskClasses();
        VCDravonItemAction::ForgetFailedHooks();
        ASSERT_TRUE(g_luaWrapper.Init());
        OpenGameScriptPackage(g_luaWrapper.GetState());
        g_luaWrapper.RegisterClass(VCDravonItemAction::kRTTIClassName, nullptr);
        // Both classes have to be registered before kActionScript runs, because the script loops
        // over them by name and adds the hooks to each.
        for (const char* name : {"TestAction", "OtherAction"})
            g_luaWrapper.RegisterClass(name, VCDravonItemAction::kRTTIClassName);
        ASSERT_TRUE(g_luaWrapper.ExecuteString(kActionScript));
        // Empties the log of the scripted children, so that entries from an earlier test can't
        // show up in the next Take.
        ScriptedTaskLog::Take();
    }
    void TearDown() override
    {
        // The trees go first: releasing a running one interrupts its action, and that calls a
        // script hook. Items with their script-class actions follow, and only then may the host be
        // closed.
        GameTaskFixture::TearDown();
        m_items.clear();
        g_luaWrapper.Close();
        VCDravonItemAction::ForgetFailedHooks();
    }

    // A character (an item entity) running `root`, labelled for the
    // reservation lists.
    Agent& MakeCharacter(BehaviourNode& root, const char* label)
    {
        // The character is an item entity, so that it can carry actions of its own. Its label is
        // stored before the tree takes the entity over; without a label it would appear as an
        // empty name in Reservations.
        auto character = std::make_shared<DravonItemEntity>();
        m_labels[character.get()] = label;
        return MakeTree(root, character);
    }
    // The cast is unchecked, so this is valid only for agents from MakeCharacter. An agent from
    // MakeAgent is not an item entity.
    static DravonItemEntity& ItemOf(Agent& agent)
    {
        return *static_cast<DravonItemEntity*>(agent.entity.get());
    }
    // The reference lets a test change the answers between steps. It must not be used after the
    // character is destroyed.
    static ItemActionAnswer& GiveAnswer(DravonGameEntity& character)
    {
        auto* answer = new ItemActionAnswer();
        character.AddComponent(answer);
        return *answer;
    }

    // An item with one "TestAction" action per entry of `actionTags` (each
    // entry a space-free tag or "" for none) and the tags `itemTags`.
    DravonItemEntity* AddItem(i32 maxReservations = 1, const std::vector<const char*>& actionTags = {""},
                              const std::vector<const char*>& itemTags = {})
    {
        // Items are held by pointer, so the returned address stays valid when the vector grows.
        // The newest item is last, which is why tests destroy the item they just made with
        // pop_back.
        m_items.push_back(std::make_unique<DravonItemEntity>());
        DravonItemEntity* item = m_items.back().get();
        EXPECT_TRUE(item->SetPropertyFromString("MaxReservations", std::to_string(maxReservations).c_str()));
        EXPECT_EQ(item->GetMaxReservations(), maxReservations);
        for (const char* tag : actionTags)
        {
            // Actions are added in the order of the tags, so GetActions()[i] belongs to entry i.
            // The default list with one empty tag gives one action without a tag.
            VCDravonItemAction* action = item->AddAction("TestAction", Vector(0.0f, 0.0f, 0.0f, 0.0f));
            EXPECT_NE(action, nullptr);
            if (action != nullptr && *tag != '\0')
                action->AddTag(NameString(tag));
        }
        for (const char* tag : itemTags)
            item->AddTag(NameString(tag));
        return item;
    }
    // Points the destination variable `name` of `agent` at `action` of
    // `item` (either may be null).
    static void Aim(Agent& agent, const char* name, DravonGameEntity* item, VCDravonItemAction* action)
    {
        // Overwrites both pointers, so passing null clears what an earlier call had set.
        DravonGoToDestination& destination = *GetGoToDestinationVariable(agent.Blackboard(), name);
        destination.item = SafePointer<DravonGameEntity>(item);
        destination.action = SafePointer<VCDravonItemAction>(action);
    }
    // A step first checks the condition and then runs the task, and each stage has its own
    // destination variable. Tests that step a tree fill both; one that only calls Condition needs
    // just the first.
    static void AimBoth(Agent& agent, DravonGameEntity* item, VCDravonItemAction* action)
    {
        Aim(agent, kBlackboardConditionGoToDestination, item, action);
        Aim(agent, kBlackboardGoToDestination, item, action);
    }
    static void SetTarget(Agent& agent, const char* name, DravonGameEntity* target)
    {
        GetEntityVariable(agent.Blackboard(), name)->entity = SafePointer<DravonGameEntity>(target);
    }

    // The name-list parameter `parameter` of `node` as tree data holds it.
    static void SetNames(BehaviourNode& node, const char* parameter, const std::vector<const char*>& names)
    {
        // Writes straight into the node's member through the property's data pointer. The cast is
        // unchecked, so the parameter has to be declared as a list of NameString.
        RTTIProperty* property = node.GetRTTIClass()->FindPropertyInHierarchy(parameter);
        // A failed assertion leaves only this helper. The calling test goes on with the list
        // unchanged.
        ASSERT_NE(property, nullptr) << parameter;
        auto& list =
            *static_cast<DynarraySafe<NameString>*>(property->GetDataPointer(RTTIObjectAddress(&node)));
        // Cleared first, so the last call decides the content and an empty vector gives an empty
        // list.
        list.Clear();
        for (const char* name : names)
            list.Add(NameString(name));
    }

    // The characters on `action`'s reservation list, in order.
    std::string Reservations(const VCDravonItemAction& action)
    {
        // Joins the labels with spaces in list order and keeps duplicates, so A holding two
        // entries around B reads "A B A". An entry whose character was destroyed reads "gone", and
        // an empty list gives an empty string.
        std::string list;
        for (const SafePointer<DravonGameEntity>& entry : action.GetReservations())
        {
            if (!list.empty())
                list += ' ';
            list += entry.Get() != nullptr ? m_labels[entry.Get()] : "gone";
        }
        return list;
    }
    // The script lines since the last call.
    static std::string Calls()
    {
        if (!g_luaWrapper.ExecuteString("return table.concat(calls, ', ')", 1))
            return "(no transcript)";
        std::string text = g_luaWrapper.ToString(-1);
        g_luaWrapper.Pop(1);
        // The hooks look up the global "calls" each time they write, so replacing the table is
        // enough to start a new transcript. Tests also call this function just to drop earlier
        // lines.
        g_luaWrapper.ExecuteString("calls = {}");
        return text;
    }
    // Counts exact class names only; an action of a derived class would not be counted under its
    // base.
    static i32 CountActions(const DravonItemEntity& item, const char* className)
    {
        i32 count = 0;
        for (const VCDravonItemAction* action : item.GetActions())
        {
            if (action != nullptr && action->GetLuaClass() == NameString(className))
                ++count;
        }
        return count;
    }

    std::vector<std::unique_ptr<DravonItemEntity>> m_items;
    std::map<const DravonGameEntity*, std::string> m_labels;
};

TEST_F(ItemActionTasks, TheClassesAreMadeByNameWithTheirParametersInOrder)
{
    ExpectTaskParameters("BTTaskDravonEntityItemReservation", {{"Task", 0x80080, "0"}});
    ExpectTaskParameters("BTTaskDravonEntityRunActionDecorator", {{"ActionName", 0, ""}});
    ExpectTaskParameters("BTTaskDravonEntityIsRunningItemActionDecorator",
                         {{"ActionTag", 0, ""},
                          {"ItemTag", 0, ""},
                          {"CheckTargetInsteadOfMe", 0, "0"},
                          {"InvertCondition", 0, "0"},
                          {"BreakOnConditionChange", 0, "0"},
                          {"ExcludeItemTags", 0, nullptr}});
    ExpectTaskParameters("BTTaskDravonEntityCheckDestinationItemStateDecorator",
                         {{"NotRunningAction", 0, "0"},
                          {"NotReservedAction", 0, "0"},
                          {"NotRunningItem", 0, "0"},
                          {"NotReservedItem", 0, "0"},
                          {"ExcludeItemTags", 0, nullptr}});
    ExpectTaskParameters("BTTaskDravonEntityCheckLastItemActionResult", {{"ResultToCheck", 0x80, "0"}});

    // Only the running gate is versioned: its break switch came with 2.
    const RTTIClass* record =
        RTTIClassRegistry::GetInstance().FindClass("BTTaskDravonEntityIsRunningItemActionDecorator");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetVersion(), 2u);
    for (const RTTIProperty* property : record->GetProperties())
        EXPECT_EQ(property->GetSinceVersion(),
                  std::string(property->GetName()) == "BreakOnConditionChange" ? 2u : 0u)
            << property->GetName();
}

TEST_F(ItemActionTasks, CharactersShareAnItemUpToItsAllowanceAndOwnEntriesNeverCount)
{
    // One step by one character. A result of 0 means the task was accepted and 1 that it was
    // refused; listAfter is the whole reservation list afterwards, so a refusal also has to leave
    // the list as it was.
    struct Move
    {
        const char* who;
        const char* task;
        i32 result;
        const char* listAfter;
    };
    struct Case
    {
        const char* what;
        i32 maxReservations;
        std::vector<Move> moves;
    };
    // The moves of a case run in order on the same item. With two places, C is refused while A and
    // B are listed, since both count against it. Once A's entries are gone only B counts, and C
    // fits. A repeated reservation leaves "A" as it is but turns "A B" into "A B A".
    const std::vector<Case> cases = {
        {"one place",
         1,
         {
             {"A", "Reserve", 0, "A"},
             {"A", "Reserve", 0, "A"}, // its own entry: accepted again, listed once
             {"B", "Reserve", 1, "A"},
             {"B", "Remove Reservation", 0, "A"}, // releasing never needs room
             {"A", "Remove Reservation", 0, ""},
             {"B", "Reserve", 0, "B"},
         }},
        {"two places",
         2,
         {
             {"A", "Reserve", 0, "A"},
             {"B", "Reserve", 0, "A B"},
             {"C", "Reserve", 1, "A B"},
             {"A", "Reserve", 0, "A B A"},        // only B counts against A
             {"A", "Remove Reservation", 0, "B"}, // every entry of A goes
             {"C", "Reserve", 0, "B C"},
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        DravonItemEntity* bed = AddItem(c.maxReservations);
        VCDravonItemAction* sleep = bed->GetActions()[0];
        // Keeps the node next to its agent, because the moves change the node's parameter while
        // the tree that runs it stays the same.
        std::map<std::string, std::pair<Agent*, BTTaskDravonEntityItemReservation*>> characters;
        for (const char* label : {"A", "B", "C"})
        {
            auto* task = new BTTaskDravonEntityItemReservation();
            Agent& agent = MakeCharacter(Own(task), label);
            AimBoth(agent, bed, sleep);
            characters[label] = {&agent, task};
        }
        for (const Move& move : c.moves)
        {
            SCOPED_TRACE(std::string(move.who) + " " + move.task);
            // One node serves both directions: its Task parameter is rewritten before each step,
            // so the tree does not have to be rebuilt between reserving and releasing.
            auto [agent, task] = characters[move.who];
            // Tree data stores the value's index.
            Set(*task, "Task", std::string(move.task) == "Reserve" ? "0" : "1");
            EXPECT_EQ(Step(*agent), move.result);
            EXPECT_EQ(Reservations(*sleep), move.listAfter);
        }
    }
}

TEST_F(ItemActionTasks, TheReservationNeedsADestinationItemAndActionThatStillExist)
{
    DravonItemEntity* bed = AddItem();
    VCDravonItemAction* sleep = bed->GetActions()[0];
    struct Case
    {
        const char* what;
        DravonGameEntity* item;
        VCDravonItemAction* action;
        u32 task;
    };
    // In the second row the action still exists and has an owner, but the destination's item is
    // null, and that alone is refused. Releasing obeys the same rule as reserving.
    const std::vector<Case> cases = {
        {"nothing", nullptr, nullptr, BTTaskDravonEntityItemReservation::kReserve},
        {"an action without its item", nullptr, sleep, BTTaskDravonEntityItemReservation::kReserve},
        {"an item without an action", bed, nullptr, BTTaskDravonEntityItemReservation::kReserve},
        {"releasing without an action", bed, nullptr, BTTaskDravonEntityItemReservation::kRemoveReservation},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto* task = new BTTaskDravonEntityItemReservation();
        Set(*task, "Task", std::to_string(c.task).c_str());
        Agent& agent = MakeCharacter(Own(task), "A");
        AimBoth(agent, c.item, c.action);
        EXPECT_EQ(task->Condition(*agent.instance, 0), 1);
    }

    // Passed, then the item (and its action with it) is destroyed before
    // the branch starts: nothing is reserved and the task fails.
    DravonItemEntity* cot = AddItem();
    auto* task = new BTTaskDravonEntityItemReservation();
    Agent& agent = MakeCharacter(Own(task), "A");
    AimBoth(agent, cot, cot->GetActions()[0]);
    // Condition and Start are called by hand, because the item has to disappear between the two.
    // Start must therefore look at the destination again and not rely on the earlier answer.
    EXPECT_EQ(task->Condition(*agent.instance, 0), 0);
    // The cot was added last, so this destroys it and its action. The bed stays.
    m_items.pop_back();
    EXPECT_EQ(task->Start(*agent.instance, 0), 1);
}

TEST_F(ItemActionTasks, TheAgentsOwnActionRunsForItsTargetWhileTheChildRunsAndIsRemovedAfter)
{
    struct Case
    {
        const char* what;
        bool interrupted;
        const char* lastUpdate;
    };
    for (const Case& c : {Case{"the child ends", false, "update, interrupt"},
                          Case{"the tree is released while the child runs", true, "interrupt"}})
    {
        SCOPED_TRACE(c.what);
        auto* decorator = new BTTaskDravonEntityRunActionDecorator();
        Set(*decorator, "ActionName", "TestAction");
        // Each digit is the status the child returns in one update: 2, 2, then 0. The child thus
        // runs through two steps and succeeds in the third.
        decorator->AddChild(MakeScripted<ScriptedGameAction>("child", "", "220"));
        Agent& agent = MakeCharacter(Own(decorator), "A");
        auto* partnerTree = new BTTaskDravonEntityItemReservation();
        Agent& partner = MakeCharacter(Own(partnerTree), "B");
        // The script's who() compares the user with this global. With it set, the transcript says
        // "target" for the partner, where any other entity would read "someone".
        ASSERT_TRUE(SetScriptGlobal(partner.entity.get(), partner.entity->GetLuaClassName(), "theTarget"));
        // The target is read when the action begins and becomes its user, so it has to be set
        // before the first step.
        SetTarget(agent, kBlackboardAttackTarget, partner.entity.get());
        // An action of another class on the agent is not the decorator's.
        ItemOf(agent).AddAction("OtherAction", Vector(0.0f, 0.0f, 0.0f, 0.0f));
        // Drops anything written while the case was set up, so the next transcript starts with the
        // begin line.
        Calls();

        EXPECT_EQ(Step(agent), 2);
        // The action is begun and updated within the same step, so the first transcript already
        // holds an update.
        EXPECT_EQ(Calls(), "begin target, update");
        ASSERT_EQ(CountActions(ItemOf(agent), "TestAction"), 1);
        // The running action is kept in the task data of this tree instance, not in the node.
        const VCDravonItemAction* running = decorator->TaskData(*agent.instance, 0)->action.Get();
        ASSERT_NE(running, nullptr);
        EXPECT_TRUE(running->GetIsRunning());
        EXPECT_EQ(running->GetUser(), partner.entity.get());
        EXPECT_EQ(Step(agent), 2);
        EXPECT_EQ(Calls(), "update");

        if (c.interrupted)
            Release(agent);
        else
            EXPECT_EQ(Step(agent), 0);
        // When the child ends, that step still updates the action before interrupting it, which
        // gives "update, interrupt". A release runs no step, so only the interruption is written.
        // The action never completes by itself in either case.
        EXPECT_EQ(Calls(), c.lastUpdate);
        // The agent is examined only when its tree was not released. The action of the other class
        // has to survive, which shows that the decorator removes just the one it made.
        if (!c.interrupted)
        {
            EXPECT_EQ(CountActions(ItemOf(agent), "TestAction"), 0);
            EXPECT_EQ(CountActions(ItemOf(agent), "OtherAction"), 1);
        }
        // The global has to be cleared because it names this round's partner, and the next round
        // sets it to another one.
        ClearScriptGlobal("theTarget");
    }
}

TEST_F(ItemActionTasks, WithoutAnActionToMakeTheDecoratorLetsTheChildRunAsItIs)
{
    struct Case
    {
        const char* what;
        const char* actionName;
        bool itemAgent;
    };
    for (const Case& c :
         {Case{"no class named", "", true}, Case{"an agent that is no item entity", "TestAction", false}})
    {
        SCOPED_TRACE(c.what);
        auto* decorator = new BTTaskDravonEntityRunActionDecorator();
        Set(*decorator, "ActionName", c.actionName);
        decorator->AddChild(MakeScripted<ScriptedGameAction>("child", "", "21"));
        // MakeAgent gives an entity that can't carry actions, which is the second reason for the
        // decorator to have nothing to run.
        Agent& agent = c.itemAgent ? MakeCharacter(Own(decorator), "A") : MakeAgent(Own(decorator));
        // The child's own statuses, 2 and then 1, have to come through unchanged: the missing
        // action neither blocks the child nor turns into a failure.
        EXPECT_EQ(Step(agent), 2);
        EXPECT_EQ(Step(agent), 1);
        EXPECT_EQ(Calls(), "");
        // From gives null for the agent that is no item entity, so the count is checked only where
        // a list of actions exists.
        if (DravonItemEntity* item = DravonItemEntity::From(agent.entity.get()))
            EXPECT_EQ(item->GetActions().Size(), 0);
    }
}

TEST_F(ItemActionTasks, TheRunningGateFiltersByActionAndItemTags)
{
    struct Case
    {
        const char* what;
        bool running;
        // False together with running true describes a character about to run something: the flag
        // is up but no action can be named yet.
        bool withAction;
        const char* actionTag; // on the running action
        const char* itemTag;   // on its item
        const char* askActionTag;
        const char* askItemTag;
        std::vector<const char*> exclude;
        bool invert;
        i32 expected;
    };
    // The filters decide first whether an action counts as running, and the inversion is applied
    // to that answer. An item tagged Broken that is excluded counts as not running, which gives 1,
    // or 0 when inverted. Without an action, exclusion has nothing to reject and gives 0, while a
    // tag that was asked for can't be found and gives 1.
    const std::vector<Case> cases = {
        {"nothing runs", false, false, "", "", "", "", {}, false, 1},
        {"nothing runs, inverted", false, false, "", "", "", "", {}, true, 0},
        {"an action runs", true, true, "", "", "", "", {}, false, 0},
        {"an action runs, inverted", true, true, "", "", "", "", {}, true, 1},
        {"the asked action tag", true, true, "Sleep", "", "Sleep", "", {}, false, 0},
        {"another action tag", true, true, "Eat", "", "Sleep", "", {}, false, 1},
        {"the asked item tag", true, true, "", "Bed", "", "Bed", {}, false, 0},
        {"another item tag", true, true, "", "Chair", "", "Bed", {}, false, 1},
        {"an excluded item counts as not running",
         true,
         true,
         "",
         "Broken",
         "",
         "",
         {"Old", "Broken"},
         false,
         1},
        {"an excluded item, inverted", true, true, "", "Broken", "", "", {"Broken"}, true, 0},
        {"an item without the excluded tags", true, true, "", "Bed", "", "", {"Broken"}, false, 0},
        {"about to run without an action: nothing to exclude",
         true,
         false,
         "",
         "",
         "",
         "",
         {"Broken"},
         false,
         0},
        {"about to run without an action: no tag to carry", true, false, "", "", "Sleep", "", {}, false, 1},
        {"about to run without an action: no item to carry one",
         true,
         false,
         "",
         "",
         "",
         "Bed",
         {},
         false,
         1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // An empty item tag becomes an empty list here, because AddItem skips empty tags only for
        // actions and would add an empty item tag as it is.
        DravonItemEntity* item =
            AddItem(1, {c.actionTag},
                    *c.itemTag != '\0' ? std::vector<const char*>{c.itemTag} : std::vector<const char*>{});
        auto* gate = new BTTaskDravonEntityIsRunningItemActionDecorator();
        Set(*gate, "ActionTag", c.askActionTag);
        Set(*gate, "ItemTag", c.askItemTag);
        Set(*gate, "InvertCondition", c.invert ? "1" : "0");
        SetNames(*gate, "ExcludeItemTags", c.exclude);
        gate->AddChild(MakeScripted<ScriptedGameAction>("child", "", "2"));
        Agent& agent = MakeCharacter(Own(gate), "A");
        ItemActionAnswer& answer = GiveAnswer(*agent.entity);
        answer.m_running = c.running;
        if (c.withAction)
            answer.m_action = SafePointer<VCDravonItemAction>(item->GetActions()[0]);
        // Calls the condition alone, so the child never starts and the result is purely the
        // gate's.
        EXPECT_EQ(gate->Condition(*agent.instance, 0), c.expected);
    }
}

TEST_F(ItemActionTasks, TheRunningGateOnTheTargetWatchesTheProposedTargetTakenAtStart)
{
    DravonItemEntity* radio = AddItem();
    auto* gate = new BTTaskDravonEntityIsRunningItemActionDecorator();
    Set(*gate, "CheckTargetInsteadOfMe", "1");
    Set(*gate, "BreakOnConditionChange", "1");
    gate->AddChild(MakeScripted<ScriptedGameAction>("child", "", "2"));
    Agent& agent = MakeCharacter(Own(gate), "A");
    // The agent runs an action itself; only the target counts.
    ItemActionAnswer& own = GiveAnswer(*agent.entity);
    // If the gate asked the agent by mistake, this would make it pass, and the checks without a
    // target would notice.
    own.m_running = true;

    // No target fails, inverted or not.
    for (const char* invert : {"0", "1"})
    {
        Set(*gate, "InvertCondition", invert);
        EXPECT_EQ(gate->Condition(*agent.instance, 0), 1) << invert;
    }
    Set(*gate, "InvertCondition", "0");

    auto listener = std::make_unique<DravonItemEntity>();
    ItemActionAnswer& listening = GiveAnswer(*listener);
    listening.m_running = true;
    listening.m_action = SafePointer<VCDravonItemAction>(radio->GetActions()[0]);
    // The run set names somebody idle: the gate must not take it.
    auto idle = std::make_unique<DravonItemEntity>();
    // The idle character answers that nothing runs, so a gate that took the run variable's target
    // would refuse to start.
    GiveAnswer(*idle);
    SetTarget(agent, kBlackboardConditionAttackTarget, listener.get());
    SetTarget(agent, kBlackboardAttackTarget, idle.get());

    EXPECT_EQ(Step(agent), 2);
    // The target is stored in the task data when the gate starts, and the later steps watch this
    // stored one.
    EXPECT_EQ(gate->TaskData(*agent.instance, 0)->target.Get(), listener.get());
    EXPECT_EQ(Step(agent), 2);
    // The break switch makes the gate ask again on each step, so the next one ends the branch with
    // 1 and interrupts the child.
    listening.m_running = false;
    EXPECT_EQ(Step(agent), 1);
    EXPECT_NE(ScriptedTaskLog::Take().find("child:Finish(i)"), std::string::npos);

    // A watched target destroyed while the child runs ends it.
    listening.m_running = true;
    EXPECT_EQ(Step(agent), 2);
    // Takes the answer component away with its character, so the reference "listening" must not be
    // used from here on. The gate has to treat the vanished target as a changed condition.
    listener.reset();
    EXPECT_EQ(Step(agent), 1);
}

TEST_F(ItemActionTasks, AnInvertedBreakingGateEndsItsChildInTheUpdateAnActionBegins)
{
    DravonItemEntity* stove = AddItem();
    auto* gate = new BTTaskDravonEntityIsRunningItemActionDecorator();
    Set(*gate, "InvertCondition", "1");
    Set(*gate, "BreakOnConditionChange", "1");
    gate->AddChild(MakeScripted<ScriptedGameAction>("child", "", "2"));
    Agent& agent = MakeCharacter(Own(gate), "A");
    ItemActionAnswer& answer = GiveAnswer(*agent.entity);
    // With nothing running, the inverted gate passes each time it is asked again, so the child
    // keeps running over several steps.
    for (int update = 0; update < 3; ++update)
        EXPECT_EQ(Step(agent), 2) << update;
    // Emptied so that the later comparison can demand the whole log: the child's interrupted
    // finish and nothing else.
    ScriptedTaskLog::Take();
    answer.m_running = true;
    answer.m_action = SafePointer<VCDravonItemAction>(stove->GetActions()[0]);
    EXPECT_EQ(Step(agent), 1);
    EXPECT_EQ(ScriptedTaskLog::Take(), "child:Finish(i)");
}

TEST_F(ItemActionTasks, TheDestinationStateIgnoresTheAgentsOwnReservationsAndRuns)
{
    // Describes one item with two actions, the destination action and another, and who holds or
    // runs each. A is the agent that is asked and B is a stranger.
    struct Case
    {
        const char* what;
        const char* flag;       // the switch set, or ""
        const char* reservedBy; // the destination action's list, e.g. "A B"
        char runBy;             // 'A', 'B' or 0: who runs the destination action
        char otherRunBy;        // the same for the item's other action
        const char* otherReservedBy;
        std::vector<const char*> itemTags;
        std::vector<const char*> exclude;
        bool withItem;
        i32 expected;
    };
    // The action test looks at who is first on the list: "A B" passes for A and "B A" does not.
    // The item test counts other characters' entries against an allowance of 1, so one entry of B
    // fills the item while two of A do not. Without an item, the item tests and the excluded tags
    // are passed over, but the action is still tested.
    const std::vector<Case> cases = {
        {"nothing asked", "", "B", 'B', 0, "", {}, {}, true, 0},
        {"the agent holds the action first", "NotReservedAction", "A B", 0, 0, "", {}, {}, true, 0},
        {"another holds it first", "NotReservedAction", "B A", 0, 0, "", {}, {}, true, 1},
        {"nobody holds it", "NotReservedAction", "", 0, 0, "", {}, {}, true, 0},
        {"another runs the action", "NotRunningAction", "", 'B', 0, "", {}, {}, true, 1},
        {"the agent runs it", "NotRunningAction", "", 'A', 0, "", {}, {}, true, 0},
        {"the action is tested without an item", "NotReservedAction", "B", 0, 0, "", {}, {}, false, 1},
        {"without an item the item tests pass",
         "NotReservedItem",
         "B",
         'B',
         'B',
         "B",
         {"Broken"},
         {"Broken"},
         false,
         0},
        {"the item is full with another's entry", "NotReservedItem", "", 0, 0, "B", {}, {}, true, 1},
        {"the item holds only the agent's entries", "NotReservedItem", "A", 0, 0, "A", {}, {}, true, 0},
        {"another runs an action of the item", "NotRunningItem", "", 0, 'B', "", {}, {}, true, 1},
        {"the agent runs one", "NotRunningItem", "", 0, 'A', "", {}, {}, true, 0},
        {"an excluded item", "", "", 0, 0, "", {"Old", "Broken"}, {"Broken"}, true, 1},
        {"an item without the excluded tags", "", "", 0, 0, "", {"Old"}, {"Broken"}, true, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto* gate = new BTTaskDravonEntityCheckDestinationItemStateDecorator();
        if (*c.flag != '\0')
            Set(*gate, c.flag, "1");
        SetNames(*gate, "ExcludeItemTags", c.exclude);
        gate->AddChild(MakeScripted<ScriptedGameAction>("child", "", "2"));
        Agent& agent = MakeCharacter(Own(gate), "A");
        auto* otherTree = new BTTaskDravonEntityItemReservation();
        Agent& other = MakeCharacter(Own(otherTree), "B");
        // Translates the letters used in the table into the two characters of this round.
        std::map<char, DravonGameEntity*> who = {{'A', agent.entity.get()}, {'B', other.entity.get()}};

        // Always two actions and one place, so the item tests can be triggered by the action that
        // is not the destination.
        DravonItemEntity* item = AddItem(1, {"", ""}, c.itemTags);
        VCDravonItemAction* action = item->GetActions()[0];
        VCDravonItemAction* otherAction = item->GetActions()[1];
        // Walks the text letter by letter and skips the spaces, so the order of the letters is the
        // order of the reservations.
        for (const char* p = c.reservedBy; *p != '\0'; ++p)
            if (*p != ' ')
                action->Reserve(who[*p]);
        for (const char* p = c.otherReservedBy; *p != '\0'; ++p)
            if (*p != ' ')
                otherAction->Reserve(who[*p]);
        if (c.runBy != 0)
            ASSERT_TRUE(action->Begin(who[c.runBy]));
        if (c.otherRunBy != 0)
            ASSERT_TRUE(otherAction->Begin(who[c.otherRunBy]));
        // Only the condition variable is filled, because only Condition is called. The action is
        // still set when the item is left out, which separates the action tests from the item
        // tests.
        Aim(agent, kBlackboardConditionGoToDestination, c.withItem ? item : nullptr, action);
        EXPECT_EQ(gate->Condition(*agent.instance, 0), c.expected);
    }
}

TEST_F(ItemActionTasks, TheWalkToTheDestinationEndsOnceItIsTakenOrGone)
{
    for (const bool destroy : {false, true})
    {
        SCOPED_TRACE(destroy ? "destroyed" : "reserved by another first");
        DravonItemEntity* bed = AddItem();
        VCDravonItemAction* sleep = bed->GetActions()[0];
        auto* gate = new BTTaskDravonEntityCheckDestinationItemStateDecorator();
        Set(*gate, "NotReservedAction", "1");
        gate->AddChild(MakeScripted<ScriptedGameAction>("walk", "", "2"));
        Agent& agent = MakeCharacter(Own(gate), "A");
        auto* otherTree = new BTTaskDravonEntityItemReservation();
        Agent& other = MakeCharacter(Own(otherTree), "B");
        // The tree is stepped here, so both the gate's variable and the run's variable need the
        // bed.
        AimBoth(agent, bed, sleep);
        EXPECT_EQ(Step(agent), 2);
        EXPECT_EQ(Step(agent), 2);
        ScriptedTaskLog::Take();
        // Both changes happen between two steps of a running walk. The bed is the newest item, so
        // pop_back destroys it and its action; otherwise B becomes the first on the list.
        if (destroy)
            m_items.pop_back();
        else
            sleep->Reserve(other.entity.get());
        // The gate checks the destination again while its child runs, so the walk is interrupted
        // in the first step after the change and the branch ends with 1.
        EXPECT_EQ(Step(agent), 1);
        EXPECT_EQ(ScriptedTaskLog::Take(), "walk:Finish(i)");
    }
}

TEST_F(ItemActionTasks, TheLastResultIsComparedOnceNoActionRuns)
{
    // How the last action ended, and the result codes that accept it.
    struct Ending
    {
        const char* what;
        i32 result; // the code passed to Complete, or -1: interrupted
        std::vector<u32> accepted;
    };
    // An interruption and a completion with code 3 count as the same result. Code 7 matches none
    // of the four values that can be asked for, so its list is empty and each check has to fail.
    const std::vector<Ending> endings = {
        {"completed", 0, {BTTaskDravonEntityCheckLastItemActionResult::kSuccess}},
        {"failed", 1, {BTTaskDravonEntityCheckLastItemActionResult::kFailure}},
        {"failed for the mood", 2, {BTTaskDravonEntityCheckLastItemActionResult::kEmoFailure}},
        {"refused", 3, {BTTaskDravonEntityCheckLastItemActionResult::kInterrupt}},
        {"interrupted", -1, {BTTaskDravonEntityCheckLastItemActionResult::kInterrupt}},
        {"a script's own code", 7, {}},
    };
    for (const Ending& ending : endings)
    {
        // Each ending is compared with all four values, so a check that accepts too much is
        // noticed as well as one that accepts too little.
        for (u32 check = 0; check <= 3; ++check)
        {
            SCOPED_TRACE(std::string(ending.what) + " against " + std::to_string(check));
            DravonItemEntity* item = AddItem();
            VCDravonItemAction* action = item->GetActions()[0];
            auto* task = new BTTaskDravonEntityCheckLastItemActionResult();
            Set(*task, "ResultToCheck", std::to_string(check).c_str());
            Agent& agent = MakeCharacter(Own(task), "A");
            ItemActionAnswer& answer = GiveAnswer(*agent.entity);
            // The action has to be begun before it can be completed or interrupted below. Begin
            // does not inform the answer component, so the running state is set by hand next.
            ASSERT_TRUE(action->Begin(agent.entity.get()));
            answer.m_running = true;
            answer.m_action = SafePointer<VCDravonItemAction>(action);
            // While it runs the task waits.
            EXPECT_EQ(Step(agent), 2);
            EXPECT_EQ(Step(agent), 2);
            if (ending.result < 0)
                action->Interrupt();
            else
                action->Complete(ending.result, -1);
            // Moves the action by hand from the current to the previous one. While the running
            // flag is up the task keeps waiting with 2, and only afterwards does it read the last
            // action's result.
            answer.m_running = false;
            answer.m_action = SafePointer<VCDravonItemAction>();
            answer.m_previous = SafePointer<VCDravonItemAction>(action);
            bool accepted = false;
            // For a list without codes the loop leaves false, and the expected status is then 1
            // for each check.
            for (u32 code : ending.accepted)
                accepted = accepted || code == check;
            EXPECT_EQ(Step(agent), accepted ? 0 : 1);
            // Evaluated afresh: the same answer at once.
            EXPECT_EQ(Step(agent), accepted ? 0 : 1);
        }
    }

    // No last action fails whatever is asked.
    for (u32 check = 0; check <= 3; ++check)
    {
        auto* task = new BTTaskDravonEntityCheckLastItemActionResult();
        Set(*task, "ResultToCheck", std::to_string(check).c_str());
        Agent& agent = MakeCharacter(Own(task), "A");
        // The component answers with its initial values: nothing running and a null previous
        // action.
        GiveAnswer(*agent.entity);
        EXPECT_EQ(Step(agent), 1) << check;
    }
}

// The same gates asking the dweller's real movement component.
class ItemActionTasksOnTheRealMovement : public RealMovementTaskFixture
{
protected:
    // Builds a tree around one node for the dweller of the base fixture. The tree entity is given
    // the dweller as its parent before the instance is made from it, so the node finds that
    // dweller and its movement when it runs.
    Tree& RunAlone(BehaviourNode* root)
    {
        m_trees.emplace_back();
        Tree& tree = m_trees.back();
        tree.root.reset(root);
        tree.treeEntity = std::make_unique<BehaviourTreeEntity>();
        tree.treeEntity->SetParent(m_dweller);
        tree.instance = std::make_unique<BehaviourTreeInstance>(tree.treeEntity.get());
        EXPECT_TRUE(tree.instance->Build(root));
        return tree;
    }
};

TEST_F(ItemActionTasksOnTheRealMovement, AnInterruptedActionIsSeenRunningThenAsTheLastInterruptedOne)
{
    VCDravonItemAction* action = MakeAction();
    ASSERT_NE(action, nullptr);
    action->AddTag(NameString("Music"));
    auto* last = new BTTaskDravonEntityCheckLastItemActionResult();
    // 3 is the value that accepts an interruption, so this node succeeds only once the action has
    // been broken off.
    Set(*last, "ResultToCheck", "3");
    Tree& lastTree = RunAlone(last);
    auto* gate = new BTTaskDravonEntityIsRunningItemActionDecorator();
    Set(*gate, "ActionTag", "Music");
    // The second tree belongs to the same dweller, so both nodes ask one movement component and
    // have to agree about the same action.
    Tree& gateTree = RunByTheDweller(gate);

    // Never ran an action: nothing to compare, nothing running.
    EXPECT_EQ(lastTree.instance->TickTree(last), 1);
    EXPECT_EQ(Evaluate(gateTree), 1);

    ASSERT_TRUE(action->Begin(m_dweller));
    // Beginning the action does not tell the movement about it, so the current action is set
    // directly. From then on the gate passes and the result check waits with 2.
    Access::SetCurrentAction(*m_movement, action);
    EXPECT_EQ(Evaluate(gateTree), 0);
    EXPECT_EQ(lastTree.instance->TickTree(last), 2);

    action->Interrupt();
    // Once the movement has no current action, the gate fails and the result check stops waiting.
    // The previous action comes from the movement itself here, not from a value set by the test.
    Access::SetCurrentAction(*m_movement, nullptr);
    EXPECT_EQ(Evaluate(gateTree), 1);
    EXPECT_EQ(lastTree.instance->TickTree(last), 0);
}
} // namespace itemactiontaskstest
