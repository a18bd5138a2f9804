// Carrying, inventory and consumption tasks on characters of a running
// scene: what the carry task and the carry decorator ask the movement to
// take or put away (empty names, "CarryOnEnter" off, the dweller weapon
// toggle, the slot a put-away names), the same through the sample
// dweller's real movement, the cooldown wait with a "CarriedItem" created
// at zero, the inventory gates with their -1 bounds over the agent's and
// the shelter's stock, making the target consume, and the guitar gate
// asking the real guitar player a fresh draw at every question, each agent
// about its own player.
#include "game/bt/tasks/CarryTasks.h"
#include "RealMovementTaskFixture.h"
#include "SceneTaskFixture.h"
#include "TaskParameterTable.h"
#include "ai/speakers/SpeakerTable.h"
#include "core/random/RandomLCG.h"
#include "game/bt/DravonTaskContext.h"
#include "game/bt/DravonTaskTargets.h"
#include "game/config/DravonMainParams.h"
#include "game/entities/DravonGameEvents.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemElementConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/VCDravonItemAction.h"
#include "game/items/equipment/DravonGuitarPlayerComponent.h"
#include "game/movement/DravonCarryItemRequest.h"
#include "game/script/GameScriptPackage.h"
#include "game/shelter/DravonGlobalState.h"
#include "scene/MeshEntity.h"
#include "script/LuaWrapper.h"

#include <string>
#include <utility>
#include <vector>

namespace carrytaskstest
{
// LoggedNotFound searches the captured log for this text, so the cases can tell a name without a
// definition from one that was merely refused. It must match the logged wording exactly.
constexpr const char* kNotFoundLine = "not found :<";

// Every carry request a character was sent, as "name:value", space apart.
class CarryRecorder : public DravonComponent
{
public:
    // Keeps a reference, not a copy, so the string has to outlive the component. The fixture
    // passes its own m_requests, which means that characters placed in one test all write to the
    // same string.
    explicit CarryRecorder(std::string& requests) : m_requests(requests)
    {
        // HandleGameEvent does not look at the event id and casts whatever payload arrives to a
        // carry request. That holds while this is the only subscription; a second one would need a
        // check there first.
        SubscribeTo(DRAVON_EVENT_CARRYITEM);
    }
    void HandleGameEvent(DravonComponentHost&, i32, void* payload, void*) override
    {
        if (payload == nullptr)
            return;
        const auto* request = static_cast<const DravonCarryItemRequest*>(payload);
        // The separator goes before each entry but the first, so "Pistol:1 :1" reads as two
        // requests: the pistol with value 1, then an empty name, the put-away, with value 1.
        if (!m_requests.empty())
            m_requests += ' ';
        m_requests += std::string(request->itemName.c_str()) + ":" + std::to_string(request->value);
    }

private:
    std::string& m_requests;
};

// Adds to the global item table, so a name used twice would be entered twice; SetUp frees the
// table before its calls. The stack size of 50 is above every count the tests add, the largest
// being 5.
void AddDefinition(const char* name, u32 slot)
{
    DravonItemElementConfig definition;
    definition.m_name = NameString(name);
    definition.m_slot = slot;
    definition.m_stackSize = 50;
    GetDravonItemConfig().GetEntries().Add(definition);
}

// The shelter's stock is global and survives a test. The elements and the equipped indices are
// cleared together, since indices left behind would refer to elements that are gone.
void ClearShelterStock()
{
    DravonInventoryContainer& stock = GetDravonGlobalState().GetGlobalInventory();
    stock.GetElements().Clear();
    stock.GetEquippedIndices().Clear();
}

class CarryTasks : public SceneTaskFixture
{
protected:
    void SetUp() override
    {
        SceneTaskFixture::SetUp();
        // Saved because the parameter is global and the table-driven tests overwrite it in every
        // case without setting it back; TearDown restores it.
        m_savedToggle = GetDravonMainParams().m_enableToggleWeaponButton;
        // The table is emptied first, so only the four names added below have a definition. "Lute"
        // and "Cake" are left out on purpose: the cases use them as unknown items.
        GetDravonItemConfig().GetEntries().Free();
        AddDefinition("Pistol", DravonItemElementConfig::kSlotGun);
        AddDefinition("Backpack", DravonItemElementConfig::kSlotBag);
        AddDefinition("Bread", DravonItemElementConfig::kSlotNone);
        AddDefinition("Water", DravonItemElementConfig::kSlotNone);
        ClearShelterStock();
        m_character = PlaceItemCharacter("Marta", 0);
    }
    void TearDown() override
    {
        // The scene is taken down before the definitions are freed, because stacks and the held
        // item on a blackboard point at those definitions.
        SceneTaskFixture::TearDown();
        ClearShelterStock();
        GetDravonItemConfig().GetEntries().Free();
        GetDravonMainParams().m_enableToggleWeaponButton = m_savedToggle;
    }

    // A character with its own inventory, its carry requests recorded in
    // m_requests.
    DravonItemEntity* PlaceItemCharacter(const char* name, u32 groups)
    {
        auto* character = new DravonItemEntity();
        character->SetEntityKind(DRAVON_TEMPLATE_GAMEENTITY);
        character->SetName(name);
        character->SetParent(GetEntityManager().GetRootEntity());
        // The groups are added to those the entity already has, so passing 0 leaves them
        // unchanged.
        character->SetGroup(character->GetGroup() | groups);
        // The recorder notes requests of every character placed, so a test that compares
        // m_requests clears it after its set-up and then runs one character at a time.
        character->AddComponent(new CarryRecorder(m_requests));
        return character;
    }
    // Puts one piece into the stock and the name on the equipped list. It is also called with
    // "Lute", so that the unknown item fails for its missing definition and not for being
    // unequipped.
    static void Equip(DravonItemEntity& character, const char* item)
    {
        character.GetEquipmentContainer().AddItems(NameString(item), 1);
        character.GetEquippedItemsLive().Add(NameString(item));
    }
    // Writes the definition straight to the blackboard without sending a request, so m_requests
    // shows only what the task under test asked for.
    static void Hold(DravonGameEntity& character, const char* item)
    {
        GetCarriedItemVariable(character.GetAIBlackboard())->item =
            GetDravonItemConfig().GetEntryWithName(item);
    }
    bool LoggedNotFound() const { return m_log.All().find(kNotFoundLine) != std::string::npos; }

    // Updates until the tree's answer is final; -1 after `limit` updates.
    static i32 RunToEnd(Agent& agent, int limit = 20)
    {
        for (int i = 0; i < limit; ++i)
        {
            const i32 answer = Step(agent);
            if (answer != kBehaviourRunning)
                return answer;
        }
        // No case expects -1, so a tree that never ends shows up as a failed comparison and not as
        // a test that hangs.
        return -1;
    }

    DravonItemEntity* m_character = nullptr;
    std::string m_requests;
    bool m_savedToggle = false;
};

// Each row gives a parameter's name, its flags and its default as text. Trees refer to parameters
// by these strings, so renaming one or changing its default in a task also changes what existing
// tree data means.
TEST_F(CarryTasks, TheTasksRegisterTheirParametersAsTreeDataNamesThem)
{
    const u32 in = kBehaviourPropertyListenable;
    ExpectTaskParameters("BTTaskDravonEntityCarryItem", {{"ItemName", in, ""}});
    ExpectTaskParameters("BTTaskDravonEntityCarryItemDecorator", {{"ItemName", in, ""},
                                                                  {"FailureWhenNoItem", 0, "1"},
                                                                  {"Slot", 0x80, "1"},
                                                                  {"CarryOnEnter", 0, "1"},
                                                                  {"UnCarryOnExit", 0, "1"}});
    ExpectTaskParameters("BTTaskDravonEntityWaitForCarriedItemCooldown", {});
    ExpectTaskParameters("BTTaskDravonEntityCheckInventoryDecorator", {{"InventoryItemName", in, ""},
                                                                       {"MinimalCount", in, "-1"},
                                                                       {"MaximalCount", in, "-1"},
                                                                       {"CheckShelterItems", in, "0"}});
    // The list of names gets null where the other rows give a default text. It is the one
    // parameter here that the tests fill through its property's data pointer and not with Set.
    ExpectTaskParameters("BTTaskDravonEntityCheckMultipleInventoryDecorator",
                         {{"InventoryItemNames", 0, nullptr},
                          {"MinimalCount", in, "-1"},
                          {"MaximalCount", in, "-1"},
                          {"CheckShelterItems", in, "0"}});
    ExpectTaskParameters("BTTaskDravonEntityMakeTargetConsumeItem", {{"ItemName", 0, ""}});
    ExpectTaskParameters("BTTaskDravonEntityCanListenToGuitarPlayDecorator", {});
}

TEST_F(CarryTasks, TheCarryTaskTakesOrPutsAwayAndLeavesAToggledDwellerAlone)
{
    struct Case
    {
        const char* what;
        const char* itemName;
        bool equipped;
        const char* held; // what the character holds before; null: nothing
        bool dweller;
        bool toggle;
        // In the condition and result columns 0 is success and 1 is failure.
        i32 condition;
        i32 start;
        // For a take this task sends the value 0, where the decorator sends its "Slot". For a
        // put-away the name is empty and the value is the slot of the held item: ":1" for the gun,
        // ":5" for the bag, ":0" when nothing is held.
        const char* requests;
        bool logsNotFound;
    };
    // The toggled dweller is given "Lute" with a pistol in hand, yet neither a request nor a log
    // line is expected. The toggle is thus decided before the name is looked up; the other order
    // would log the missing definition.
    const std::vector<Case> cases = {
        {"an equipped item", "Pistol", true, nullptr, false, false, 0, 0, "Pistol:0", false},
        // The run does not test the equipment, only the gate does.
        {"an item not equipped", "Pistol", false, nullptr, false, false, 1, 0, "Pistol:0", false},
        {"an item without a definition", "Lute", true, nullptr, false, false, 1, 1, "", true},
        // The put-away names the slot of what is held: the movement empties
        // only that slot.
        {"the empty name with a gun in hand", "", false, "Pistol", false, false, 0, 0, ":1", false},
        {"the empty name with a bag carried", "", false, "Backpack", false, false, 0, 0, ":5", false},
        {"the empty name with empty hands", "", false, nullptr, false, false, 0, 0, ":0", false},
        {"a dweller with the weapon toggle on", "Lute", false, "Pistol", true, true, 0, 0, "", false},
        {"a dweller without the toggle", "Pistol", true, nullptr, true, false, 0, 0, "Pistol:0", false},
        {"the toggle on for someone else", "Pistol", true, nullptr, false, true, 0, 0, "Pistol:0", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Set in every case, so that none inherits the value of the case before it.
        GetDravonMainParams().m_enableToggleWeaponButton = c.toggle;
        // A new character per case keeps equipment and the held item of one case out of the next.
        DravonItemEntity* character = PlaceItemCharacter("Carrier", c.dweller ? DRAVON_GROUP_DWELLER : 0);
        if (c.equipped)
            Equip(*character, c.itemName);
        if (c.held != nullptr)
            Hold(*character, c.held);
        auto* task = new BTTaskDravonEntityCarryItem();
        Set(*task, "ItemName", c.itemName);
        Agent& agent = MakeAgentOf(character, Own(task));
        m_requests.clear();
        // Cleared only now, after equipping and building the agent, so that the check below sees
        // just what Condition and Start log.
        m_log.Clear();
        EXPECT_EQ(task->Condition(*agent.instance, 0), c.condition);
        // Start is called directly and not through the tree, so it runs even where the gate has
        // just failed. The case "an item not equipped" depends on this: its condition is 1, but
        // its start is 0 and still sends "Pistol:0".
        EXPECT_EQ(task->Start(*agent.instance, 0), c.start);
        EXPECT_EQ(m_requests, c.requests);
        EXPECT_EQ(LoggedNotFound(), c.logsNotFound) << m_log.All();
    }
}

TEST_F(CarryTasks, TheCarryDecoratorHoldsTheItemWhileItsChildRuns)
{
    struct Case
    {
        const char* what;
        const char* itemName;
        bool equipped;
        bool failureWhenNoItem;
        bool carryOnEnter;
        bool unCarryOnExit;
        bool toggledDweller;
        i32 condition;
        i32 result; // of the whole run; the child succeeds on its second update
        const char* requests;
        bool logsNotFound;
    };
    // The empty name passes the gate and fails only in the run, hence condition 0 with result 1,
    // while an item that is not equipped is already stopped at the gate, giving 1 and 1. With
    // "CarryOnEnter" off the name is not looked up at all: "Lute" passes and logs nothing.
    const std::vector<Case> cases = {
        // The request names the decorator's "Slot"; the put-away the slot of
        // the item taken, which the movement empties.
        {"an equipped gun", "Pistol", true, true, true, true, false, 0, 0, "Pistol:1 :1", false},
        {"an equipped bag", "Backpack", true, true, true, true, false, 0, 0, "Backpack:1 :5", false},
        {"kept in hand after the branch", "Pistol", true, true, true, false, false, 0, 0, "Pistol:1", false},
        {"the empty name fails the run", "", false, true, true, true, false, 0, 1, "", true},
        {"the empty name runs the child empty-handed", "", false, false, true, true, false, 0, 0, "", true},
        {"an item not equipped fails the gate", "Pistol", false, true, true, true, false, 1, 1, "", false},
        {"an item not equipped runs the child", "Pistol", false, false, true, true, false, 0, 0, "", false},
        {"an unknown item fails the gate", "Lute", true, true, true, true, false, 1, 1, "", true},
        {"CarryOnEnter off takes and puts away nothing", "Pistol", true, true, false, true, false, 0, 0, "",
         false},
        {"CarryOnEnter off passes an unknown item", "Lute", false, true, false, true, false, 0, 0, "", false},
        {"a toggled dweller's hands are left alone", "Pistol", true, true, true, true, true, 0, 0, "", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // One flag sets both the toggle and, below, the dweller group. The carry task's cases show
        // that either of them alone does not hold the requests back.
        GetDravonMainParams().m_enableToggleWeaponButton = c.toggledDweller;
        DravonItemEntity* character =
            PlaceItemCharacter("Carrier", c.toggledDweller ? DRAVON_GROUP_DWELLER : 0);
        if (c.equipped)
            Equip(*character, c.itemName);
        auto* decorator = new BTTaskDravonEntityCarryItemDecorator();
        Set(*decorator, "ItemName", c.itemName);
        Set(*decorator, "FailureWhenNoItem", c.failureWhenNoItem ? "1" : "0");
        Set(*decorator, "CarryOnEnter", c.carryOnEnter ? "1" : "0");
        Set(*decorator, "UnCarryOnExit", c.unCarryOnExit ? "1" : "0");
        // The child answers by its script, one digit per call: "2" (running) at its start, then
        // "2" and "0" (success) on its updates. The decorator therefore has to hold the item
        // across more than one update before it may put it away.
        decorator->AddChild(MakeScripted<ScriptedGameAction>("child", "2", "20"));
        Agent& agent = MakeAgentOf(character, Own(decorator));
        m_requests.clear();
        m_log.Clear();
        EXPECT_EQ(decorator->CheckCondition(*agent.instance, 0), c.condition);
        EXPECT_EQ(RunToEnd(agent), c.result);
        EXPECT_EQ(m_requests, c.requests);
        EXPECT_EQ(LoggedNotFound(), c.logsNotFound) << m_log.All();
    }
}

TEST_F(CarryTasks, ABranchBrokenOffPutsAwayWhatTheDecoratorTookAndOnlyThat)
{
    Equip(*m_character, "Pistol");
    auto* decorator = new BTTaskDravonEntityCarryItemDecorator();
    Set(*decorator, "ItemName", "Pistol");
    // This child never finishes by itself, so a put-away can only come from taking the tree down.
    decorator->AddChild(MakeScripted<ScriptedGameAction>("child", "2", "2"));
    Agent& agent = MakeAgentOf(m_character, Own(decorator));
    EXPECT_EQ(Step(agent), kBehaviourRunning);
    EXPECT_EQ(m_requests, "Pistol:1");
    // The tree is taken down mid-run: the child and the decorator finish
    // interrupted.
    Release(agent);
    EXPECT_EQ(m_requests, "Pistol:1 :1");

    // A run that took nothing puts nothing away, whatever the hands hold.
    m_requests.clear();
    // The pistol is put in hand without the decorator's doing. A decorator that judged by the
    // hands and not by what its own run took would send ":1" here.
    Hold(*m_character, "Pistol");
    auto* emptyHanded = new BTTaskDravonEntityCarryItemDecorator();
    // Needed because the default is "1": with the item name left empty, the run would fail before
    // its child was reached, and the check would say nothing about the end of a run.
    Set(*emptyHanded, "FailureWhenNoItem", "0");
    emptyHanded->AddChild(MakeScripted<ScriptedGameAction>("child", "2", "0"));
    Agent& second = MakeAgentOf(m_character, Own(emptyHanded));
    EXPECT_EQ(RunToEnd(second), kBehaviourSuccess);
    EXPECT_EQ(m_requests, "");
}

TEST_F(CarryTasks, TheCooldownWaitRunsUntilTheItemInHandHasCooledDown)
{
    struct Case
    {
        const char* what;
        float busyFor; // seconds from now; negative: "CarriedItem" never made
        // The running answer of Start counts as one, so this is the number of running answers and
        // not of calls to Execute.
        i32 updatesRunning;
    };
    const std::vector<Case> cases = {
        {"never carried: the variable is created at zero", -1.0f, 0},
        {"cooled down already", 0.0f, 0},
        // A quarter second at 1/15 s per update: busy at the start and the
        // next three updates, free at the fourth.
        {"busy for a quarter second", 0.25f, 4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        DravonItemEntity* character = PlaceItemCharacter("Waiter", 0);
        auto* wait = new BTTaskDravonEntityWaitForCarriedItemCooldown();
        Agent& agent = MakeAgentOf(character, Own(wait));
        // In the negative case the blackboard is left untouched, so Start itself meets a missing
        // variable and has to cope with it.
        if (c.busyFor >= 0.0f)
        {
            DravonCarriedItem* carried = GetCarriedItemVariable(character->GetAIBlackboard());
            // The end of the cooldown is a point in time and must come from the same clock the
            // task reads. With busyFor at 0 it equals the present moment, and the expected success
            // shows that the bound itself counts as cooled down.
            carried->busyUntil = AddSecondsToTime(GetTaskClockNow(), c.busyFor);
        }
        EXPECT_EQ(wait->Start(*agent.instance, 0),
                  c.updatesRunning > 0 ? kBehaviourRunning : kBehaviourSuccess);
        // For 0.25 s the count begins at 1 with Start. The updates at about 0.067, 0.133 and 0.2 s
        // are still busy and bring it to 4; the one at about 0.267 s is free and leaves the loop.
        i32 running = c.updatesRunning > 0 ? 1 : 0;
        // Skipped when Start has already succeeded, since a finished task is not to be updated.
        // The limit of 10 ends the loop if the wait never does.
        while (running < 10 && c.updatesRunning > 0)
        {
            // The clock moves before the question, because the wait compares its end with the
            // present time and not with a number of updates.
            Advance(kStep);
            if (wait->Execute(*agent.instance, 0) != kBehaviourRunning)
                break;
            ++running;
        }
        EXPECT_EQ(running, c.updatesRunning);
        ASSERT_NE(GetCarriedItemVariable(character->GetAIBlackboard()), nullptr);
    }

    // A "CarriedItem" of another type fails the wait, logged.
    DravonItemEntity* clashing = PlaceItemCharacter("Clash", 0);
    // The integer takes the variable's name before the task first asks for it, so Start finds the
    // name in use with a type it cannot read.
    clashing->GetAIBlackboard().SetInt(kBlackboardCarriedItem, 3);
    auto* wait = new BTTaskDravonEntityWaitForCarriedItemCooldown();
    Agent& agent = MakeAgentOf(clashing, Own(wait));
    m_log.Clear();
    EXPECT_EQ(wait->Start(*agent.instance, 0), kBehaviourFailure);
    EXPECT_NE(m_log.All().find("AI blackboard type inconsistency for variable CarriedItem"),
              std::string::npos);
}

struct StockCase
{
    const char* what;
    std::vector<std::pair<const char*, i32>> own;
    std::vector<std::pair<const char*, i32>> shelter;
    // Chooses which stock is counted; the two are not added up. Three pieces of bread on the
    // character do not satisfy a minimum of 1 once the shelter is asked.
    bool checkShelter;
    // Both bounds are inclusive and -1 switches one off. With two pieces, a minimum of 2 passes
    // and 3 fails; a maximum of 2 passes and 1 fails.
    i32 minimal;
    i32 maximal;
    i32 expected;
};

// A fresh character holding the case's own stock, the shelter holding its
// stock, and the gate given the case's bounds.
class InventoryGates : public CarryTasks
{
protected:
    DravonItemEntity* Stocked(const StockCase& c, BehaviourNode& gate)
    {
        DravonItemEntity* character = PlaceItemCharacter("Keeper", 0);
        // Needed in each case, as the shelter is global: the three pieces of bread of "the
        // shelter's stock" would otherwise remain and let the following case, which expects an
        // empty shelter, pass its minimum of 1.
        ClearShelterStock();
        for (const auto& [name, count] : c.own)
            character->GetEquipmentContainer().AddItems(NameString(name), count);
        for (const auto& [name, count] : c.shelter)
            GetDravonGlobalState().GetGlobalInventory().AddItems(NameString(name), count);
        // Parameters are set as text, the way tree data gives them. An unbounded case writes "-1",
        // which is also the default.
        Set(gate, "MinimalCount", std::to_string(c.minimal).c_str());
        Set(gate, "MaximalCount", std::to_string(c.maximal).c_str());
        Set(gate, "CheckShelterItems", c.checkShelter ? "1" : "0");
        return character;
    }
};

TEST_F(InventoryGates, TheGateCountsThePiecesOfOneItemAgainstItsBounds)
{
    struct Case
    {
        StockCase stock;
        const char* itemName;
    };
    // A missing item is a count of zero and not an error, so it passes without bounds, with a
    // minimum of 0 and with a maximum of 0; only a minimum of 1 or more turns it away. The empty
    // name counts as zero too, even with bread in stock.
    const std::vector<Case> cases = {
        {{"no bounds, item present", {{"Bread", 2}}, {}, false, -1, -1, 0}, "Bread"},
        {{"no bounds, item missing", {}, {}, false, -1, -1, 0}, "Bread"},
        {{"minimal 0, item missing", {}, {}, false, 0, -1, 0}, "Bread"},
        {{"minimal 1, item missing", {}, {}, false, 1, -1, 1}, "Bread"},
        {{"minimal 2 with two", {{"Bread", 2}}, {}, false, 2, -1, 0}, "Bread"},
        {{"minimal 3 with two", {{"Bread", 2}}, {}, false, 3, -1, 1}, "Bread"},
        {{"maximal 2 with two", {{"Bread", 2}}, {}, false, -1, 2, 0}, "Bread"},
        {{"maximal 1 with two", {{"Bread", 2}}, {}, false, -1, 1, 1}, "Bread"},
        {{"maximal 0, item missing", {}, {}, false, -1, 0, 0}, "Bread"},
        {{"another item's pieces do not count", {{"Water", 4}}, {}, false, 1, -1, 1}, "Bread"},
        {{"the shelter's stock", {}, {{"Bread", 3}}, true, 3, 3, 0}, "Bread"},
        {{"the shelter's stock, not the own", {{"Bread", 3}}, {}, true, 1, -1, 1}, "Bread"},
        {{"the own stock, not the shelter's", {}, {{"Bread", 3}}, false, 1, -1, 1}, "Bread"},
        {{"the empty name holds nothing", {{"Bread", 3}}, {}, false, 1, -1, 1}, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.stock.what);
        auto* gate = new BTTaskDravonEntityCheckInventoryDecorator();
        Set(*gate, "InventoryItemName", c.itemName);
        DravonItemEntity* character = Stocked(c.stock, *gate);
        Agent& agent = MakeAgentOf(character, Own(gate));
        // Taken before the gate is asked. A look-up that created an entry for a missing item would
        // raise this from 0 to 1 in the cases with an empty stock.
        const i32 before = character->GetEquipmentContainer().GetElements().Size();
        EXPECT_EQ(gate->Condition(*agent.instance, 0), c.stock.expected);
        // Counting never adds a stack.
        EXPECT_EQ(character->GetEquipmentContainer().GetElements().Size(), before);
    }
}

TEST_F(InventoryGates, TheGateReadsItsBoundsThroughTreeVariables)
{
    m_character->GetEquipmentContainer().AddItems(NameString("Bread"), 2);
    auto* gate = new BTTaskDravonEntityCheckInventoryDecorator();
    // Bound to variables, these parameters take their values from the speaker table by name and
    // not from a text fixed in the node.
    Bind(*gate, "InventoryItemName", "item");
    Bind(*gate, "MinimalCount", "least");
    Agent& agent = MakeAgentOf(m_character, Own(gate));
    SpeakerTable table;
    agent.instance->SetSpeakerTable(&table);
    table.Set("item", "Bread");
    table.Set("least", "2");
    EXPECT_EQ(gate->Condition(*agent.instance, 0), kBehaviourSuccess);
    // The same gate and agent are asked again with only the variable changed, so a bound read once
    // and kept would still answer success. The two pieces of bread meet 2 but not 3.
    table.Set("least", "3");
    EXPECT_EQ(gate->Condition(*agent.instance, 0), kBehaviourFailure);
    // The table is a local of this test and is gone before the fixture's TearDown, so the instance
    // must not keep its address.
    agent.instance->SetSpeakerTable(nullptr);
}

TEST_F(InventoryGates, TheMultipleGatePassesOnTheFirstNameWithinTheBounds)
{
    struct Case
    {
        StockCase stock;
        std::vector<const char*> names;
    };
    // Each name is judged on its own and the counts are not summed: one bread and one water fail a
    // minimum of 2. With five breads, one water and a maximum of 2, the bread is over the bound
    // but the water passes the gate. An empty list has no name that could pass, so it fails where
    // the single gate without bounds succeeds.
    const std::vector<Case> cases = {
        {{"the first absent, the second with enough", {{"Water", 2}}, {}, false, 1, -1, 0},
         {"Bread", "Water"}},
        {{"both absent, minimal 1", {}, {}, false, 1, -1, 1}, {"Bread", "Water"}},
        {{"both absent, minimal 0", {}, {}, false, 0, -1, 0}, {"Bread", "Water"}},
        {{"the first too many, the second within", {{"Bread", 5}, {"Water", 1}}, {}, false, -1, 2, 0},
         {"Bread", "Water"}},
        {{"both too few", {{"Bread", 1}, {"Water", 1}}, {}, false, 2, -1, 1}, {"Bread", "Water"}},
        {{"an empty list fails even without bounds", {{"Bread", 1}}, {}, false, -1, -1, 1}, {}},
        {{"the shelter's stock", {}, {{"Water", 2}}, true, 2, -1, 0}, {"Bread", "Water"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.stock.what);
        auto* gate = new BTTaskDravonEntityCheckMultipleInventoryDecorator();
        // Finds the list by its property name in the class description and fills it in place. The
        // cast holds only while the property is a DynarraySafe of NameString, so a change of its
        // type or name must be followed here.
        auto& names =
            *static_cast<DynarraySafe<NameString>*>(gate->GetRTTIClass()
                                                        ->FindPropertyInHierarchy("InventoryItemNames")
                                                        ->GetDataPointer(RTTIObjectAddress(gate)));
        for (const char* name : c.names)
            names.Add(NameString(name));
        DravonItemEntity* character = Stocked(c.stock, *gate);
        Agent& agent = MakeAgentOf(character, Own(gate));
        EXPECT_EQ(gate->Condition(*agent.instance, 0), c.stock.expected);
    }
}

// A plain game entity has no equipment container. The gate treats that as zero pieces and still
// applies the bounds, so a minimum of 0 passes and 1 fails.
TEST_F(InventoryGates, ACharacterWithoutAnInventoryHoldsNothing)
{
    DravonGameEntity* plain = PlaceCharacter("Stranger", Vector(0.0f, 0.0f, 0.0f, 1.0f));
    for (const auto& [minimal, expected] : std::vector<std::pair<const char*, i32>>{{"0", 0}, {"1", 1}})
    {
        auto* gate = new BTTaskDravonEntityCheckInventoryDecorator();
        Set(*gate, "InventoryItemName", "Bread");
        Set(*gate, "MinimalCount", minimal);
        Agent& agent = MakeAgentOf(plain, Own(gate));
        EXPECT_EQ(gate->Condition(*agent.instance, 0), expected) << minimal;
    }
}

TEST_F(CarryTasks, MakingTheTargetConsumeAlwaysSucceedsAndActsOnlyOnALiveItemTarget)
{
    struct Case
    {
        const char* what;
        const char* itemName;
        bool target;
        // Chooses between the item entity and the plain character as target. Both are placed in
        // every case, so that the marker of the first can be checked even when it is not the
        // target.
        bool targetKeepsItems;
        bool consumed;
        bool logsNotFound;
    };
    const std::vector<Case> cases = {
        {"a character as target", "Bread", true, true, true, false},
        {"no target", "Bread", false, true, false, false},
        {"an item without a definition", "Cake", true, true, false, true},
        {"a target that is no item entity", "Bread", true, false, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        DravonItemEntity* target = PlaceItemCharacter("Patient", 0);
        DravonGameEntity* plain = PlaceCharacter("Visitor", Vector(0.0f, 0.0f, 0.0f, 1.0f));
        auto* task = new BTTaskDravonEntityMakeTargetConsumeItem();
        Set(*task, "ItemName", c.itemName);
        DravonItemEntity* nurse = PlaceItemCharacter("Nurse", 0);
        Agent& agent = MakeAgentOf(nurse, Own(task));
        if (c.target)
            SetTarget(*nurse, kBlackboardAttackTarget,
                      c.targetKeepsItems ? static_cast<DravonGameEntity*>(target) : plain);
        m_log.Clear();
        // Success is expected also where nothing is consumed, so a tree cannot use this task to
        // learn whether the target took the item.
        EXPECT_EQ(task->Start(*agent.instance, 0), kBehaviourSuccess);
        // With false as its second argument the call only looks: it answers the marker's index, or
        // a negative number when there is none. Passing true here would create the very marker
        // being tested for.
        EXPECT_EQ(target->FindOrAddConsumptionMarker(NameString(c.itemName), false) >= 0, c.consumed);
        // The character running the task must not be the one that consumes.
        EXPECT_LT(nurse->FindOrAddConsumptionMarker(NameString(c.itemName), false), 0);
        EXPECT_EQ(LoggedNotFound(), c.logsNotFound) << m_log.All();
    }

    // A target destroyed before the run is no target.
    auto* task = new BTTaskDravonEntityMakeTargetConsumeItem();
    Set(*task, "ItemName", "Bread");
    Agent& agent = MakeAgentOf(m_character, Own(task));
    {
        // The inner scope destroys the entity while the blackboard still names it as target. The
        // target must then read as null and not as a stale address.
        DravonItemEntity doomed;
        SetTarget(*m_character, kBlackboardAttackTarget, &doomed);
    }
    EXPECT_EQ(task->Start(*agent.instance, 0), kBehaviourSuccess);
    EXPECT_EQ(Target(*m_character, kBlackboardAttackTarget), nullptr);
}

// The guitar gate over the real guitar player: its character plays during
// a begun action tagged "GuitarAction" (through the real script host).
class GuitarListening : public CarryTasks
{
protected:
    void SetUp() override
    {
        // A static call, so what it forgets is not tied to one fixture. It is made at both ends,
        // which keeps this test's hooks and those of its neighbours apart.
        VCDravonItemAction::ForgetFailedHooks();
        ASSERT_TRUE(g_luaWrapper.Init());
        OpenGameScriptPackage(g_luaWrapper.GetState());
        // The order matters: the base class is registered before "GuitarPlay" names it as its
        // parent, and the class must exist before the script below can add a method to it, since
        // Lua cannot define a function on a table that is nil.
        g_luaWrapper.RegisterClass(VCDravonItemAction::kRTTIClassName, nullptr);
        g_luaWrapper.RegisterClass("GuitarPlay", VCDravonItemAction::kRTTIClassName);
        ASSERT_TRUE(g_luaWrapper.ExecuteString("function GuitarPlay:IsEnabled(user) return true end"));
        CarryTasks::SetUp();
        m_guitar = PlaceItemCharacter("Guitar", 0);
        m_guitarAction = m_guitar->AddAction("GuitarPlay", Vector(0.0f, 0.0f, 0.0f, 0.0f));
        ASSERT_NE(m_guitarAction, nullptr);
        // The gate goes by this tag and not by the action's class. The listening test adds a
        // second "GuitarPlay" action without the tag and expects it to be ignored.
        m_guitarAction->AddTag(NameString("GuitarAction"));
    }
    void TearDown() override
    {
        // The scene goes first, while the script host that its actions run on is still open.
        CarryTasks::TearDown();
        g_luaWrapper.Close();
        VCDravonItemAction::ForgetFailedHooks();
    }

    DravonItemEntity* PlacePlayer(const char* name, float probability)
    {
        // Each config is allocated on its own, so a growing list does not move a config from which
        // a component was already created.
        m_configs.emplace_back(std::make_unique<DravonGuitarPlayerComponentConfig>());
        m_configs.back()->m_probabilityOfGoodPlay = probability;
        DravonItemEntity* player = PlaceItemCharacter(name, 0);
        player->AddComponent(m_configs.back()->CreateComponent(0));
        return player;
    }
    // The listener's gate over a child that runs on.
    BTTaskDravonEntityCanListenToGuitarPlayDecorator* MakeGate()
    {
        auto* gate = new BTTaskDravonEntityCanListenToGuitarPlayDecorator();
        gate->AddChild(MakeScripted<ScriptedGameAction>("listen", "2", "2"));
        // Registered here once, because a test may hand the same gate to several agents;
        // MakeAgentOf then gets the node itself.
        Own(gate);
        return gate;
    }
    // Sets the target of the run and the one for conditions together, so that Condition and Start
    // meet the same player.
    static void Aim(DravonGameEntity& listener, DravonGameEntity* player)
    {
        SetTarget(listener, kBlackboardAttackTarget, player);
        SetTarget(listener, kBlackboardConditionAttackTarget, player);
    }

    // The draws of the shared generator from `seed`, as the guitar player
    // judges them: a good play when the draw is at most `probability`.
    static std::vector<bool> GoodPlays(u32 seed, float probability, int count)
    {
        std::vector<bool> plays;
        u32 state = seed;
        for (int i = 0; i < count; ++i)
        {
            // The draw is the upper 16 bits of the state, taken before the state moves on. From
            // seed 12345 the first draw is 0, a good play; the second is 40352 / 65536, about
            // 0.616, and a bad one at probability 0.5. At probability 1 every play is good, as the
            // largest draw is 65535 / 65536.
            plays.push_back(static_cast<float>(state >> 16) / 65536.0f <= probability);
            // Relies on the wrap-around of 32-bit unsigned arithmetic; a wider or signed state
            // would give another sequence.
            state = state * 214013u + 2531011u;
        }
        return plays;
    }

    DravonItemEntity* m_guitar = nullptr;
    VCDravonItemAction* m_guitarAction = nullptr;
    std::vector<std::unique_ptr<DravonGuitarPlayerComponentConfig>> m_configs;
};

TEST_F(GuitarListening, EveryQuestionIsAFreshDrawWhileThePlayerPlays)
{
    DravonItemEntity* player = PlacePlayer("Piotr", 0.5f);
    auto* gate = MakeGate();
    Agent& agent = MakeAgentOf(m_character, *gate);
    Aim(*m_character, player);

    // Before the guitar action begins nobody can listen, nor during an
    // action without its tag.
    EXPECT_EQ(gate->Condition(*agent.instance, 0), kBehaviourFailure);
    VCDravonItemAction* tuning = m_guitar->AddAction("GuitarPlay", Vector(0.0f, 0.0f, 0.0f, 0.0f));
    ASSERT_NE(tuning, nullptr);
    ASSERT_TRUE(tuning->Begin(player));
    EXPECT_EQ(gate->Condition(*agent.instance, 0), kBehaviourFailure);
    // The untagged action is ended first, so that from here on the tagged one is the player's only
    // action.
    tuning->Complete(VCDravonItemAction::kResultCompleted, -1);
    ASSERT_TRUE(m_guitarAction->Begin(player));

    // The gate, the start and then each update ask one question each; the
    // expected answers follow the seeded generator.
    const u32 seed = 12345u;
    const std::vector<bool> plays = GoodPlays(seed, 0.5f, 40);
    // Seeded only now, after the questions above and just before the counted ones. The generator
    // is shared, so any other draw from here on would shift the answers against the list.
    SeedRandomLCG(seed);
    size_t question = 0;
    // The first good play lets the branch start.
    while (question < plays.size() && !plays[question])
    {
        EXPECT_EQ(gate->Condition(*agent.instance, 0), kBehaviourFailure);
        ++question;
    }
    // Stops the test if the list held no good play, before an index beyond its end is read.
    ASSERT_LT(question, plays.size());
    EXPECT_EQ(gate->Condition(*agent.instance, 0), kBehaviourSuccess);
    ++question;
    EXPECT_EQ(gate->Start(*agent.instance, 0), kBehaviourRunning);
    // The branch runs on while the plays stay good and ends at the first
    // bad one, with the player still playing.
    while (question < plays.size() && plays[question])
    {
        EXPECT_EQ(gate->Execute(*agent.instance, 0), kBehaviourRunning);
        ++question;
    }
    ASSERT_LT(question, plays.size());
    EXPECT_EQ(gate->Execute(*agent.instance, 0), kBehaviourFailure);

    // Once the action ends the player no longer plays: every question fails.
    m_guitarAction->Complete(VCDravonItemAction::kResultCompleted, -1);
    // The same seed starts again with a good draw, so a failure at the first question comes from
    // the ended action and not from a bad play.
    SeedRandomLCG(seed);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(gate->Execute(*agent.instance, 0), kBehaviourFailure);
}

TEST_F(GuitarListening, EachListenerAsksThePlayerItStartedWith)
{
    // One plays, always well; the other has no guitar in hand.
    DravonItemEntity* playing = PlacePlayer("Piotr", 1.0f);
    DravonItemEntity* idle = PlacePlayer("Jan", 1.0f);
    ASSERT_TRUE(m_guitarAction->Begin(playing));
    // One node serves both agents, so the player each listener started with has to be kept per
    // agent. Kept in the node, the second Start would replace the first listener's player with the
    // idle one.
    auto* gate = MakeGate();
    DravonItemEntity* second = PlaceItemCharacter("Ewa", 0);
    Agent& first = MakeAgentOf(m_character, *gate);
    Agent& other = MakeAgentOf(second, *gate);
    Aim(*m_character, playing);
    Aim(*second, idle);

    EXPECT_EQ(gate->Start(*first.instance, 0), kBehaviourRunning);
    // Start accepts a target that is not playing; the first update is what turns it down.
    EXPECT_EQ(gate->Start(*other.instance, 0), kBehaviourRunning);
    // The later start of the other listener does not redirect the first.
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(gate->Execute(*first.instance, 0), kBehaviourRunning);
        EXPECT_EQ(gate->Execute(*other.instance, 0), kBehaviourFailure);
    }
}

TEST_F(GuitarListening, WithoutALivePlayerTheGateFails)
{
    auto* gate = MakeGate();
    Agent& agent = MakeAgentOf(m_character, *gate);
    EXPECT_EQ(gate->Condition(*agent.instance, 0), kBehaviourFailure);
    EXPECT_EQ(gate->Start(*agent.instance, 0), kBehaviourFailure);

    // A player destroyed while the branch runs ends it.
    {
        // Declared before the player so that it is destroyed after it, and with it after the
        // component made from it.
        DravonGuitarPlayerComponentConfig config;
        config.m_probabilityOfGoodPlay = 1.0f;
        DravonItemEntity player;
        player.AddComponent(config.CreateComponent(0));
        ASSERT_TRUE(m_guitarAction->Begin(&player));
        Aim(*m_character, &player);
        EXPECT_EQ(gate->Start(*agent.instance, 0), kBehaviourRunning);
        EXPECT_EQ(gate->Execute(*agent.instance, 0), kBehaviourRunning);
        // Ended while the player still exists, so the action is not left running with a user that
        // has gone out of scope.
        m_guitarAction->Complete(VCDravonItemAction::kResultCompleted, -1);
    }
    EXPECT_EQ(gate->Execute(*agent.instance, 0), kBehaviourFailure);
}

// The carry decorator on the sample dweller, through its real movement,
// with the sample data's items (its pistol is carried in the gun slot).
class RealCarry : public RealMovementTaskFixture
{
protected:
    void SetUp() override
    {
        RealMovementTaskFixture::SetUp();
        m_savedToggle = GetDravonMainParams().m_enableToggleWeaponButton;
        // The dweller belongs to the group the toggle applies to; with it on, the decorator would
        // leave the hands alone and there would be nothing to observe.
        GetDravonMainParams().m_enableToggleWeaponButton = false;
        // Fills the table from the sample data, in place of the hand-made definitions the other
        // fixtures use.
        ASSERT_TRUE(GetDravonItemConfig().Load()) << m_log.All();
        m_log.Clear();
    }
    void TearDown() override
    {
        // The stacks point at the definitions: they go first.
        if (DravonItemEntity* dweller = DravonItemEntity::From(m_dweller))
        {
            dweller->GetEquippedItemsLive().Clear();
            dweller->GetEquipmentContainer().GetElements().Clear();
        }
        RealMovementTaskFixture::TearDown();
        GetDravonItemConfig().Reset();
        GetDravonMainParams().m_enableToggleWeaponButton = m_savedToggle;
    }
    bool m_savedToggle = false;
};

TEST_F(RealCarry, TheDecoratorsGunIsInHandWhileTheChildRunsAndPutAwayAfter)
{
    DravonItemEntity* dweller = DravonItemEntity::From(m_dweller);
    ASSERT_NE(dweller, nullptr);
    dweller->GetEquipmentContainer().AddItems(NameString("Pistol"), 1);
    dweller->GetEquippedItemsLive().Add(NameString("Pistol"));
    MeshEntity* body = m_dweller->GetCollidableChild();
    ASSERT_NE(body, nullptr);
    const DravonItemElementConfig* pistol = GetDravonItemConfig().GetEntryWithName("Pistol");
    ASSERT_NE(pistol, nullptr);
    ASSERT_EQ(pistol->m_slot, DravonItemElementConfig::kSlotGun);
    // The body is expected to carry the item's animation tag, or the item's name when the
    // definition leaves the tag empty.
    const NameString tag = pistol->m_animationTag.IsEmpty() ? pistol->m_name : pistol->m_animationTag;

    auto* decorator = new BTTaskDravonEntityCarryItemDecorator();
    Set(*decorator, "ItemName", "Pistol");
    // The decorator's child: running, then done.
    decorator->AddChild(MakeScripted<ScriptedGameAction>("hold", "2", "20"));
    Tree& tree = RunByTheDweller(decorator);
    EXPECT_EQ(Evaluate(tree), kBehaviourSuccess);
    EXPECT_EQ(tree.instance->TickTree(tree.root.get()), kBehaviourRunning);
    // Checked after one tick, with the child still running: the request has by then passed through
    // the real movement, which sets the blackboard and also tags the body.
    EXPECT_EQ(GetCarriedItemVariable(m_dweller->GetAIBlackboard())->item, pistol);
    EXPECT_TRUE(body->HasAnimationTag(tag));

    i32 answer = kBehaviourRunning;
    // At most five more ticks. The child needs only a few to finish, so a branch that never ends
    // leaves the answer at running and fails the check below.
    for (int i = 0; i < 5 && answer == kBehaviourRunning; ++i)
        answer = tree.instance->TickTree(tree.root.get());
    EXPECT_EQ(answer, kBehaviourSuccess);
    // Both the blackboard and the body let go of the gun.
    EXPECT_EQ(GetCarriedItemVariable(m_dweller->GetAIBlackboard())->item, nullptr);
    EXPECT_FALSE(body->HasAnimationTag(tag));
}
} // namespace carrytaskstest
