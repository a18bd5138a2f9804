// The remembered-enemy tasks on agents whose memory each test writes: the
// remember and forget sequences against the resulting lists, copying
// another character's memory, the gate that takes an entry out of the
// memory in each of its variants, the is-remembered gate and the debug
// texts. Stop positions come from a recording movement on the remembered
// entity, and once from the real movement of a spawned dweller.
#include "game/bt/tasks/MemoryTasks.h"
#include "GameTaskFixture.h"
#include "TaskParameterTable.h"
#include "RealMovementTaskFixture.h"
#include "ai/speakers/SpeakerTable.h"
#include "game/bt/DravonTaskTargets.h"
#include "game/bt/DravonTaskVariables.h"
#include "game/bt/GameTaskClasses.h"
#include "game/entities/DravonGameEntityBlackboard.h"
#include "game/movement/RecordingMovementComponent.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace memorytaskstest
{
// Builds small behaviour trees around a memory task or gate, writes the agent's blackboard by
// hand, runs the tree and reads the blackboard back. The memory is written and compared as short
// text: Fill turns "A:x@2" into an entry and Text writes the list in the same notation, so a case
// is mostly a before and an after string. Entities have to be added before Fill or SetTarget
// refers to them. CheckCondition runs a gate's evaluation, which proposes the condition values; on
// a match, Step fills the run values as well.
class MemoryTasks : public GameTaskFixture
{
protected:
    void SetUp() override
    {
        GameTaskFixture::SetUp();
        LinkGameTaskClasses();
    }
    void TearDown() override
    {
        // The scope is the fixture's: an instance would delete its own.
        for (Agent& agent : m_agents)
        {
            if (agent.instance != nullptr)
                agent.instance->SetSpeakerTable(nullptr);
        }
        // The order matters: the agents let go of m_scope first, then the base tears down while
        // the entities still exist, and the entities go last.
        GameTaskFixture::TearDown();
        m_entities.clear();
    }

    // A named entity at (x, 0, z), kept until the test ends.
    DravonGameEntity* AddEntity(const char* name, float x, float z = 0.0f)
    {
        // Adding a name again destroys the earlier entity of that name. The loops over cases rely
        // on this to start with fresh entities, and a pointer taken in an earlier case must not be
        // used after it.
        m_entities[name] = std::make_unique<DravonGameEntity>();
        DravonGameEntity* entity = m_entities[name].get();
        entity->SetName(name);
        entity->SetGlobalPosition(Vector(x, 0.0f, z, 1.0f));
        return entity;
    }
    DravonGameEntity* Entity(const std::string& name)
    {
        // An unknown name gives null. Fill would then store an entry without an entity, which Text
        // shows as "gone", so a misspelled name in a case appears as a wrong list and not as a
        // crash.
        auto found = m_entities.find(name);
        return found != m_entities.end() ? found->second.get() : nullptr;
    }
    // A recording movement on `entity` that answers `stop` for its stop
    // position.
    static RecordingMovementComponent& StopsAt(DravonGameEntity& entity, const Vector& stop)
    {
        // The test does not delete the movement after handing it to the entity. The returned
        // reference lets a test change the answer later and read the recorded queries, as long as
        // the entity lives.
        auto* movement = new RecordingMovementComponent();
        movement->Answers.AnswerStopPosition = true;
        movement->Answers.StopPosition = stop;
        entity.AddComponent(movement);
        return *movement;
    }

    // Both overloads return the live list in the blackboard, so filling or clearing it changes
    // what the next tick sees. The variable is dereferenced unchecked and has to exist on that
    // blackboard.
    static DravonRememberedEntities& Memory(Agent& agent) { return *GetRememberedEnemiesVariable(agent.Blackboard()); }
    static DravonRememberedEntities& Memory(DravonGameEntity& entity)
    {
        return *GetRememberedEnemiesVariable(entity.GetAIBlackboard());
    }
    // Appends entries written as "Name:as@x ..." ("gone" for an entity that
    // no longer exists, "@x" optional: the remembered position's x).
    void Fill(DravonRememberedEntities& memory, const std::string& entries)
    {
        // Walks the text item by item. In "A:x@2 B:y" the first item spans 0 to 5 and the next
        // search starts at 6; after the last item `at` is one past the size, which ends the loop.
        size_t at = 0;
        while (at < entries.size())
        {
            size_t end = entries.find(' ', at);
            if (end == std::string::npos)
                end = entries.size();
            const std::string item = entries.substr(at, end - at);
            at = end + 1;
            // Two spaces in a row give an empty item, which is skipped.
            if (item.empty())
                continue;
            const size_t colon = item.find(':');
            const size_t atSign = item.find('@');
            DravonRememberedEntity entry;
            const std::string who = item.substr(0, colon);
            if (who == "gone")
            {
                // The entity dies at the end of this block, before the entry is added, so the safe
                // pointer has lost its target when a task reads it. This differs from an entry
                // that never had an entity.
                DravonGameEntity soon;
                entry.entity = SafePointer<DravonGameEntity>(&soon);
            }
            else
            {
                entry.entity = SafePointer<DravonGameEntity>(Entity(who));
            }
            // Without an "@" atSign is npos, the length becomes huge and substr stops at the end
            // of the item: "A:x" gives "x". For "C:@2" the length is 2 - 1 - 1 = 0, which gives
            // the empty name of an anonymous entry.
            entry.rememberedAs = NameString(item.substr(colon + 1, atSign - colon - 1).c_str());
            // An entry without "@" keeps the position a new entry starts with.
            if (atSign != std::string::npos)
                entry.position = Vector(std::stof(item.substr(atSign + 1)), 0.0f, 0.0f, 1.0f);
            memory.entries.Add(entry);
        }
    }
    // The list written as Fill reads it, positions only when asked.
    static std::string Text(const DravonRememberedEntities& memory, bool positions = false)
    {
        // Entries are joined by single spaces in list order, so a comparison also checks the
        // order. Positions are cut to whole numbers and just x is written: an entry at 2.0 gives
        // "@2".
        std::string text;
        for (const DravonRememberedEntity& entry : memory.entries)
        {
            if (!text.empty())
                text += ' ';
            const DravonGameEntity* entity = entry.entity.Get();
            text += entity != nullptr ? entity->GetName().c_str() : "gone";
            text += ':';
            text += entry.rememberedAs.c_str();
            if (positions)
                text += "@" + std::to_string(static_cast<int>(entry.position.x));
        }
        return text;
    }
    // Passing null clears the target. The variable has to exist, as it is dereferenced unchecked.
    static void SetTarget(Agent& agent, const char* variable, DravonGameEntity* entity)
    {
        GetEntityVariable(agent.Blackboard(), variable)->entity = SafePointer<DravonGameEntity>(entity);
    }
    static DravonGameEntity* Target(Agent& agent, const char* variable)
    {
        return GetEntityVariable(agent.Blackboard(), variable)->entity.Get();
    }
    static DravonGoToDestination& Destination(Agent& agent, const char* variable)
    {
        return *GetGoToDestinationVariable(agent.Blackboard(), variable);
    }
    // Binds the list parameter `parameter` of `node` to a variable holding
    // `text`, in the scope every agent of the test reads.
    void BindList(BehaviourNode& node, const char* parameter, const char* text)
    {
        // The variable takes the parameter's own name, so binding the same list in a later case
        // overwrites the earlier text. The agent sees it once UseScope has attached the scope to
        // its instance.
        Bind(node, parameter, parameter);
        m_scope.Set(parameter, text);
    }
    // The instance gets a pointer to a fixture member, which is why TearDown has to take it away
    // again.
    void UseScope(Agent& agent) { agent.instance->SetSpeakerTable(&m_scope); }

    std::map<std::string, std::unique_ptr<DravonGameEntity>> m_entities;
    SpeakerTable m_scope;
};

// The stored value of a remember task's operation.
const char* TaskValue(const char* operation)
{
    // Whatever is not exactly "Forget" counts as Remember, a misspelled operation included.
    return std::string(operation) == "Forget" ? "1" : "0";
}

TEST_F(MemoryTasks, TheClassesAreMadeByNameWithTheirParametersInOrder)
{
    // The flag carried by WithName and by the two name lists; the lists are the parameters that
    // BindList ties to a variable in other tests.
    const u32 in = kBehaviourPropertyListenable;
    ExpectTaskParameters("BTTaskDravonEntityRememberedEnemy", {{"Task", 0x80, "0"}, {"WithName", in, ""}});
    ExpectTaskParameters("BTTaskDravonEntityGetRememberedEnemies",
                     {{"PassRememberedOnlyWithNames", in, nullptr}, {"UpdatePositionsOfAlreadyRemembered", 0, "0"}});
    ExpectTaskParameters("BTTaskDravonEntityRememberedEnemyDecorator", {{"InvertCondition", 0, "0"},
                                                                    {"OnlyRememberedWithNames", in, nullptr},
                                                                    {"SaveActualPosition", 0, "0"},
                                                                    {"SuccessOnFailure", 0, "0"},
                                                                    {"GetLast", 0, "0"}});
    ExpectTaskParameters("BTTaskDravonEntityIsTargetRememberedDecorator", {{"InvertCondition", 0, "0"}});
}

TEST_F(MemoryTasks, RememberAndForgetSequencesLeaveTheExpectedLists)
{
    struct Operation
    {
        const char* task;
        const char* target;
        const char* name;
    };
    struct Case
    {
        const char* what;
        const char* before;
        std::vector<Operation> operations;
        const char* after;
    };
    // The name matching is uneven: an empty name fits an entry of the target under any name, while
    // a given name fits its own name and not an anonymous entry. In the gap case, forgetting A in
    // "A:x B:x A:y B:y" moves B:y into slot 0, giving "B:y B:x A:y", and then A:y leaves from the
    // end. The result "B:y B:x" shows that removal does not keep the order.
    const std::vector<Case> cases = {
        {"the same name twice: one entry", "", {{"Remember", "A", "x"}, {"Remember", "A", "x"}}, "A:x"},
        {"another name: a second entry", "", {{"Remember", "A", "x"}, {"Remember", "A", "y"}}, "A:x A:y"},
        {"no name updates a named entry", "A:x", {{"Remember", "A", ""}}, "A:x"},
        {"a name passes over another name's entry", "A:y", {{"Remember", "A", "x"}}, "A:y A:x"},
        {"an anonymous entry is no named one", "", {{"Remember", "A", ""}, {"Remember", "A", "x"}}, "A: A:x"},
        {"forget without a name: every name, the last entry filling each gap",
         "A:x B:x A:y B:y",
         {{"Forget", "A", ""}},
         "B:y B:x"},
        {"forget with a name: that name only", "A:x B:x A:y B:y", {{"Forget", "A", "y"}}, "A:x B:x B:y"},
        {"forget leaves gone entries alone", "gone:x A:x", {{"Forget", "A", "x"}}, "gone:x"},
        {"forget and remember again: at the end", "A:x B:x", {{"Forget", "A", "x"}, {"Remember", "A", "x"}},
         "B:x A:x"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        AddEntity("A", 1.0f);
        AddEntity("B", 2.0f);
        // Kept so that later operations run on the same agent. A case needs at least one
        // operation, because the final comparison dereferences this pointer.
        Agent* first = nullptr;
        for (const Operation& operation : c.operations)
        {
            auto* task = new BTTaskDravonEntityRememberedEnemy();
            Set(*task, "Task", TaskValue(operation.task));
            Set(*task, "WithName", operation.name);
            // The first operation creates the agent and the later ones add another tree to it, so
            // they all work on one memory.
            Agent& agent = first == nullptr ? MakeAgent(Own(task)) : MakeTreeOf(*first, Own(task));
            if (first == nullptr)
            {
                first = &agent;
                // Filled once, before the first step; filling again would hide what the earlier
                // operations left behind.
                Fill(Memory(agent), c.before);
            }
            SetTarget(agent, kBlackboardAttackTarget, Entity(operation.target));
            EXPECT_EQ(Step(agent), kBehaviourSuccess);
        }
        EXPECT_EQ(Text(Memory(*first)), c.after);
    }
}

TEST_F(MemoryTasks, RememberingTakesTheStopPositionAndLogsOnlyANewEntry)
{
    DravonGameEntity* raider = AddEntity("Raider", 1.0f);
    RecordingMovementComponent& raiderMovement = StopsAt(*raider, Vector(7.0f, 0.0f, 8.0f, 1.0f));
    // Task is left at its default "0", which is Remember.
    auto* task = new BTTaskDravonEntityRememberedEnemy();
    Set(*task, "WithName", "Enemy");
    Agent& agent = MakeAgent(Own(task));
    auto* ownMovement = new RecordingMovementComponent();
    // An unusual index, so that finding 12 in the raider's recorded queries shows it came from the
    // agent's own movement.
    ownMovement->Answers.CurrentLinkIndex = 12;
    agent.entity->AddComponent(ownMovement);
    SetTarget(agent, kBlackboardAttackTarget, raider);

    EXPECT_EQ(Step(agent), kBehaviourSuccess);
    ASSERT_EQ(Memory(agent).entries.Size(), 1);
    // The raider stands at x 1 and will stop at 7, so a 7 here shows the stop position was stored
    // and not the current place.
    EXPECT_EQ(Memory(agent).entries[0].position.x, 7.0f);
    EXPECT_EQ(Memory(agent).entries[0].position.z, 8.0f);
    // Checked first because back() on an empty list is undefined.
    ASSERT_FALSE(raiderMovement.Orders.StopPositionQueries.empty());
    EXPECT_EQ(raiderMovement.Orders.StopPositionQueries.back(), 12) << "asked with the agent's link";
    EXPECT_EQ(m_log.Count("Remembering enemy with name: Raider as: Enemy at: 7.000000 0.000000 8.000000"), 1);

    // The second step finds the entry for the same entity and name, so it moves that entry to 9
    // and adds none. The shorter text counted below would also catch a second message with another
    // position.
    raiderMovement.Answers.StopPosition = Vector(9.0f, 0.0f, 8.0f, 1.0f);
    EXPECT_EQ(Step(agent), kBehaviourSuccess);
    ASSERT_EQ(Memory(agent).entries.Size(), 1);
    EXPECT_EQ(Memory(agent).entries[0].position.x, 9.0f) << "the entry follows";
    EXPECT_EQ(m_log.Count("Remembering enemy"), 1) << "an update is not logged";
}

TEST_F(MemoryTasks, WithoutALiveTargetRememberAndForgetFailAndChangeNothing)
{
    AddEntity("A", 1.0f);
    for (const char* operation : {"Remember", "Forget"})
    {
        for (bool gone : {false, true})
        {
            SCOPED_TRACE(std::string(operation) + (gone ? " a gone target" : " no target"));
            auto* task = new BTTaskDravonEntityRememberedEnemy();
            Set(*task, "Task", TaskValue(operation));
            Agent& agent = MakeAgent(Own(task));
            // The gone entry is the trap: its pointer reads as null, just like a missing target. A
            // comparison without a check of the target first would let Forget remove "gone:x".
            Fill(Memory(agent), "A:x gone:x");
            if (gone)
            {
                // The target is set while the entity lives and is dead by the time of the step, so
                // the variable holds a pointer that no longer resolves.
                DravonGameEntity soon;
                SetTarget(agent, kBlackboardAttackTarget, &soon);
            }
            EXPECT_EQ(Step(agent), kBehaviourFailure);
            EXPECT_EQ(Text(Memory(agent)), "A:x gone:x");
        }
    }
}

TEST_F(MemoryTasks, AnotherCharactersMemoryIsCopiedByNameWithoutDuplicates)
{
    struct Case
    {
        const char* what;
        const char* filter; // null: no filter
        bool update;
        const char* own;
        const char* after;
        int logged;
    };
    // The other one knows A as x, something gone, B as y and C anonymously.
    const char* theirs = "A:x@2 gone:x@2 B:y@2 C:@2";
    // An entry is known when both entity and name match. With filter "x" and own "A:y@1", their
    // A:x is therefore new and is appended at their position 2. The gone entry is not copied
    // although its name x passes, and the anonymous C is left out once there is a filter. The
    // counts cover added entries; the case that moves A from 1 to 2 still logs 2, for B and C.
    const std::vector<Case> cases = {
        {"all live entries, the known one left", nullptr, false, "A:x@1", "A:x@1 B:y@2 C:@2", 2},
        {"the known one takes their position", nullptr, true, "A:x@1", "A:x@2 B:y@2 C:@2", 2},
        {"only a listed name", "y", false, "A:x@1", "A:x@1 B:y@2", 1},
        {"any of the listed names", "x,y", false, "A:x@1", "A:x@1 B:y@2", 1},
        {"the same entity under another name is new", "x", false, "A:y@1", "A:y@1 A:x@2", 1},
        {"knowing everything already adds and changes nothing", nullptr, false, "A:x@1 B:y@1 C:@1",
         "A:x@1 B:y@1 C:@1", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The log is cleared so the counts below belong to this case alone.
        m_log.Clear();
        AddEntity("A", 1.0f);
        AddEntity("B", 2.0f);
        AddEntity("C", 3.0f);
        DravonGameEntity* other = AddEntity("Other", 4.0f);
        auto* task = new BTTaskDravonEntityGetRememberedEnemies();
        Set(*task, "UpdatePositionsOfAlreadyRemembered", c.update ? "1" : "0");
        // Without a filter the parameter stays unbound, which lets anonymous entries through as
        // well.
        if (c.filter != nullptr)
            BindList(*task, "PassRememberedOnlyWithNames", c.filter);
        Agent& agent = MakeAgent(Own(task));
        UseScope(agent);
        Fill(Memory(*other), theirs);
        Fill(Memory(agent), c.own);
        SetTarget(agent, kBlackboardAttackTarget, other);
        EXPECT_EQ(Step(agent), kBehaviourSuccess);
        // Positions are compared too, since "A:x@1" and "A:x@2" are all that separates a known
        // entry left alone from an updated one.
        EXPECT_EQ(Text(Memory(agent), true), c.after);
        EXPECT_EQ(Text(Memory(*other), true), theirs) << "theirs stays";
        EXPECT_EQ(m_log.Count("Getting enemy with name: "), c.logged);
        // Either line will do, because the filter decides who is copied: A when just x is listed,
        // B in the other cases that add something.
        if (c.logged > 0)
            EXPECT_TRUE(m_log.Contains("Getting enemy with name: B as: y at: 2.000000 0.000000 0.000000") ||
                        m_log.Contains("Getting enemy with name: A as: x at: 2.000000 0.000000 0.000000"));
    }

    // An agent whose attack target was never set has no other memory to read.
    auto* task = new BTTaskDravonEntityGetRememberedEnemies();
    Agent& alone = MakeAgent(Own(task));
    EXPECT_EQ(Step(alone), kBehaviourFailure) << "nobody to ask";
}

TEST_F(MemoryTasks, TheRememberedEnemyGateChoosesByNamesAndHandsTheChoiceOver)
{
    struct Case
    {
        const char* what;
        const char* names; // null: no list
        bool getLast;
        bool invert;
        bool successOnFailure;
        const char* chosen; // null: none
        float rememberedX;
        i32 evaluated;
        i32 ticked;
        bool childStarts;
    };
    // The codes are 0 for success, 1 for failure and 2 for running, the last coming from the
    // child. The memory starts with a gone x at 9, so a first match of x has to pass over it to B
    // at 2. GetLast counts with a list of names and is ignored without one. For "y,A" both matches
    // are C, at 4 and at 6, so only the position 6 proves that the last one was taken.
    const std::vector<Case> cases = {
        {"no names: the first live entry, named or not", nullptr, false, false, false, "B", 2, 0, 2, true},
        {"no names: the first even with GetLast", nullptr, true, false, false, "B", 2, 0, 2, true},
        {"a name: its first entry", "x", false, false, false, "B", 2, 0, 2, true},
        {"a name with GetLast: its last entry", "x", true, false, false, "D", 5, 0, 2, true},
        {"several names: the first entry of any", "y,x", false, false, false, "B", 2, 0, 2, true},
        {"several names with GetLast: the last of any", "y,A", true, false, false, "C", 6, 0, 2, true},
        {"another name", "y", false, false, false, "C", 4, 0, 2, true},
        {"no entry of the name: failure", "z", false, false, false, nullptr, -1, 1, 1, false},
        {"no entry, SuccessOnFailure: success without the child", "z", false, false, true, nullptr, -1, 0, 0, false},
        {"inverted with a match: failure", "x", false, true, false, nullptr, -1, 1, 1, false},
        {"inverted with a match, SuccessOnFailure: success without the child", "x", false, true, true, nullptr, -1,
         0, 0, false},
        {"inverted without a match: the child runs, nothing written", "z", false, true, false, nullptr, -1, 0, 2,
         true},
    };
    for (const Case& c : cases)
    {
        // SetTarget and the markers below put this entity in place first, so finding it again
        // means the gate left the value alone.
        SCOPED_TRACE(c.what);
        DravonGameEntity* before = AddEntity("Before", -1.0f);
        // Where the entities are now; their remembered places are 2 to 5.
        for (const char* name : {"A", "B", "C", "D"})
            AddEntity(name, 20.0f);
        auto* gate = new BTTaskDravonEntityRememberedEnemyDecorator();
        Set(*gate, "GetLast", c.getLast ? "1" : "0");
        Set(*gate, "InvertCondition", c.invert ? "1" : "0");
        Set(*gate, "SuccessOnFailure", c.successOnFailure ? "1" : "0");
        if (c.names != nullptr)
            BindList(*gate, "OnlyRememberedWithNames", c.names);
        gate->AddChild(MakeScripted<ScriptedGameAction>("child", "", "2"));
        Agent& agent = MakeAgent(Own(gate));
        UseScope(agent);
        Fill(Memory(agent), "gone:x@9 B:x@2 A:@3 C:y@4 D:x@5 C:A@6");
        for (const char* variable : {kBlackboardAttackTarget, kBlackboardConditionAttackTarget})
            SetTarget(agent, variable, before);
        // Marker values: x -1, an animation and an item. A choice replaces the translation and
        // clears the item, while a case without a choice has to leave all of them as they are.
        for (const char* variable : {kBlackboardGoToDestination, kBlackboardConditionGoToDestination})
        {
            Destination(agent, variable).transform.LoadTranslation(-1.0f, -1.0f, -1.0f);
            Destination(agent, variable).overrideAnimation = NameString("Sneak");
            Destination(agent, variable).item = SafePointer<DravonGameEntity>(before);
        }
        // Throws away what was logged so far, so a "child:Start" found later comes from this
        // case's step.
        ScriptedTaskLog::Take();

        // The evaluation comes before the step, and the two results can differ: a passing gate
        // evaluates to 0 but ticks to 2 while its child runs.
        EXPECT_EQ(agent.root->CheckCondition(*agent.instance, 0), c.evaluated);
        EXPECT_EQ(Step(agent), c.ticked);
        EXPECT_EQ(ScriptedTaskLog::Take().find("child:Start") != std::string::npos, c.childStarts);
        // With nothing chosen the old target is expected in both variables, also when an inverted
        // gate lets the child run.
        DravonGameEntity* chosen = c.chosen != nullptr ? Entity(c.chosen) : before;
        for (const char* variable : {kBlackboardAttackTarget, kBlackboardConditionAttackTarget})
            EXPECT_EQ(Target(agent, variable), chosen) << variable;
        for (const char* variable : {kBlackboardGoToDestination, kBlackboardConditionGoToDestination})
        {
            SCOPED_TRACE(variable);
            const DravonGoToDestination& destination = Destination(agent, variable);
            EXPECT_EQ(destination.transform[3].x, c.rememberedX);
            EXPECT_EQ(destination.item.Get(), c.chosen == nullptr ? before : nullptr);
        }
        // The run destination loses its animation, the proposal keeps it.
        EXPECT_EQ(Destination(agent, kBlackboardGoToDestination).overrideAnimation.IsEmpty(), c.chosen != nullptr);
        EXPECT_EQ(Destination(agent, kBlackboardConditionGoToDestination).overrideAnimation, NameString("Sneak"));
    }
}

TEST_F(MemoryTasks, AnEmptyMemoryWithSuccessOnFailureSucceedsWithoutTheChild)
{
    auto* gate = new BTTaskDravonEntityRememberedEnemyDecorator();
    Set(*gate, "SuccessOnFailure", "1");
    gate->AddChild(MakeScripted<ScriptedGameAction>("child", "", "2"));
    Agent& agent = MakeAgent(Own(gate));
    ScriptedTaskLog::Take();
    // The success comes from the gate itself, as a started child would have answered running.
    EXPECT_EQ(Step(agent), kBehaviourSuccess);
    EXPECT_EQ(ScriptedTaskLog::Take().find("child:Start"), std::string::npos);
    EXPECT_EQ(Target(agent, kBlackboardAttackTarget), nullptr);
}

TEST_F(MemoryTasks, SaveActualPositionSendsTheBranchWhereTheEntityWillStop)
{
    DravonGameEntity* raider = AddEntity("Raider", 1.0f);
    RecordingMovementComponent& raiderMovement = StopsAt(*raider, Vector(6.0f, 0.5f, 3.0f, 1.0f));
    auto* gate = new BTTaskDravonEntityRememberedEnemyDecorator();
    Set(*gate, "SaveActualPosition", "1");
    gate->AddChild(MakeScripted<ScriptedGameAction>("child", "", "2"));
    Agent& agent = MakeAgent(Own(gate));
    auto* ownMovement = new RecordingMovementComponent();
    ownMovement->Answers.CurrentLinkIndex = 4;
    agent.entity->AddComponent(ownMovement);
    // Three different x values tell the sources apart: the raider stands at 1, is remembered at 2
    // and will stop at 6.
    Fill(Memory(agent), "Raider:x@2");

    // The evaluation already asks the raider's movement, passing the agent's link 4, and writes
    // the answer 6 to the condition destination.
    ASSERT_EQ(agent.root->CheckCondition(*agent.instance, 0), kBehaviourSuccess);
    EXPECT_EQ(Destination(agent, kBlackboardConditionGoToDestination).transform[3].x, 6.0f);
    EXPECT_EQ(raiderMovement.Orders.StopPositionQueries.back(), 4);
    // The answer changes between evaluation and start. A start that reused the proposal would
    // leave 6 in the destinations instead of 7.
    raiderMovement.Answers.StopPosition = Vector(7.0f, 0.5f, 3.0f, 1.0f);
    EXPECT_EQ(Step(agent), kBehaviourRunning);
    for (const char* variable : {kBlackboardGoToDestination, kBlackboardConditionGoToDestination})
    {
        SCOPED_TRACE(variable);
        EXPECT_EQ(Destination(agent, variable).transform[3].x, 7.0f) << "asked again at the start";
        EXPECT_EQ(Destination(agent, variable).transform[3].y, 0.5f);
        EXPECT_EQ(Destination(agent, variable).transform[3].z, 3.0f);
        EXPECT_EQ(Destination(agent, variable).transform[0].x, 1.0f) << "a translation";
    }
    EXPECT_EQ(Memory(agent).entries[0].position.x, 2.0f) << "the memory is not updated";
}

TEST_F(MemoryTasks, AFailedChildEvaluationPutsBackOnlyThisProposal)
{
    DravonGameEntity* before = AddEntity("Before", -1.0f);
    DravonGameEntity* other = AddEntity("Other", -2.0f);
    AddEntity("B", 20.0f);
    auto* gate = new BTTaskDravonEntityRememberedEnemyDecorator();
    // SuccessOnFailure covers a missing match and not a failing child: the evaluations below still
    // end in failure.
    Set(*gate, "SuccessOnFailure", "1");
    // The last argument makes the child's evaluation fail, so the gate first proposes B and then
    // has to take the proposal back.
    gate->AddChild(MakeScripted<ScriptedGameAction>("child", "", "", "1"));
    Agent& agent = MakeAgent(Own(gate));
    Fill(Memory(agent), "B:x@2");

    // A proposal that replaced a target: both condition values come back.
    SetTarget(agent, kBlackboardConditionAttackTarget, before);
    // 9 differs from the remembered 2, so finding 9 after the evaluation means the old destination
    // was restored.
    Destination(agent, kBlackboardConditionGoToDestination).transform.LoadTranslation(9.0f, 0.0f, 0.0f);
    EXPECT_EQ(agent.root->CheckCondition(*agent.instance, 0), kBehaviourFailure);
    EXPECT_EQ(Target(agent, kBlackboardConditionAttackTarget), before);
    EXPECT_EQ(Destination(agent, kBlackboardConditionGoToDestination).transform[3].x, 9.0f);

    // Nothing matches now and another gate proposed meanwhile: the earlier
    // proposal's saved values are not put back over it.
    Memory(agent).entries.Clear();
    SetTarget(agent, kBlackboardConditionAttackTarget, other);
    Destination(agent, kBlackboardConditionGoToDestination).transform.LoadTranslation(8.0f, 0.0f, 0.0f);
    // With SuccessOnFailure a missing match alone would pass, so this failure comes from the
    // child, which is still evaluated. The saved values at this point are Before and 9; putting
    // them back would overwrite Other and 8.
    EXPECT_EQ(agent.root->CheckCondition(*agent.instance, 0), kBehaviourFailure);
    EXPECT_EQ(Target(agent, kBlackboardConditionAttackTarget), other);
    EXPECT_EQ(Destination(agent, kBlackboardConditionGoToDestination).transform[3].x, 8.0f);

    // No target before the proposal: nothing was set to put back.
    Fill(Memory(agent), "B:x@2");
    SetTarget(agent, kBlackboardConditionAttackTarget, nullptr);
    EXPECT_EQ(agent.root->CheckCondition(*agent.instance, 0), kBehaviourFailure);
    // With no earlier target to restore, B stays as the condition target even though the
    // evaluation failed.
    EXPECT_EQ(Target(agent, kBlackboardConditionAttackTarget), Entity("B"));
}

TEST_F(MemoryTasks, AnEntityGoneBetweenTheGateAndTheStartFailsTheStartWritingNothing)
{
    AddEntity("B", 20.0f);
    auto* gate = new BTTaskDravonEntityRememberedEnemyDecorator();
    gate->AddChild(MakeScripted<ScriptedGameAction>("child", "", "2"));
    Agent& agent = MakeAgent(Own(gate));
    Fill(Memory(agent), "B:x@2");
    // The evaluation picks B while it is alive, and the gate goes into the tick with that choice.
    ASSERT_EQ(agent.root->CheckCondition(*agent.instance, 0), kBehaviourSuccess);
    // Destroys B but leaves its entry in the memory, now with a dead pointer.
    m_entities.clear();
    ScriptedTaskLog::Take();
    EXPECT_EQ(agent.root->Tick(*agent.instance, 0), kBehaviourFailure);
    EXPECT_EQ(ScriptedTaskLog::Take().find("child:Start"), std::string::npos);
    // 0 is the untouched starting value; a written destination would hold the remembered 2.
    EXPECT_EQ(Destination(agent, kBlackboardGoToDestination).transform[3].x, 0.0f);
    EXPECT_EQ(agent.root->CheckCondition(*agent.instance, 0), kBehaviourFailure) << "the gone entry is passed over";
}

TEST_F(MemoryTasks, TheIsRememberedGateLooksForTheProposedTargetUnderAnyName)
{
    struct Case
    {
        const char* what;
        const char* target; // null: none
        bool invert;
        i32 expected;
    };
    // A missing target fails in both variants: the inversion turns round "not remembered" but not
    // "nobody to look for".
    const std::vector<Case> cases = {
        {"remembered under a name", "A", false, 0},
        {"remembered, inverted", "A", true, 1},
        {"not remembered", "B", false, 1},
        {"not remembered, inverted", "B", true, 0},
        {"no target", nullptr, false, 1},
        {"no target, inverted", nullptr, true, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        AddEntity("A", 1.0f);
        AddEntity("B", 2.0f);
        auto* gate = new BTTaskDravonEntityIsTargetRememberedDecorator();
        Set(*gate, "InvertCondition", c.invert ? "1" : "0");
        gate->AddChild(MakeScripted<ScriptedGameAction>("child", "", "2"));
        Agent& agent = MakeAgent(Own(gate));
        // The gone entry must not count as a match for the case without a target, where both
        // pointers read as null.
        Fill(Memory(agent), "gone: A:x");
        SetTarget(agent, kBlackboardConditionAttackTarget, c.target != nullptr ? Entity(c.target) : nullptr);
        // The run target is A, which is remembered, in all the cases. The failure expected for B
        // therefore shows that the gate reads the condition target instead.
        SetTarget(agent, kBlackboardAttackTarget, Entity("A"));
        EXPECT_EQ(agent.root->CheckCondition(*agent.instance, 0), c.expected);
    }
}

TEST_F(MemoryTasks, TheDebugTextsNameTheRememberedAndTheChosenEntities)
{
    AddEntity("A", 1.0f);
    AddEntity("B", 2.0f);
    AddEntity("D", 3.0f);
    auto* remember = new BTTaskDravonEntityRememberedEnemy();
    Set(*remember, "WithName", "x");
    Agent& agent = MakeAgent(Own(remember));
    Fill(Memory(agent), "B:x gone:x A: D:x");
    char label[64];
    char value[64];
    remember->FillDebugInfo(*agent.instance, label, sizeof(label), value, sizeof(value));
    EXPECT_STREQ(label, "x");
    // Live entries are listed in order whatever their name, so the anonymous A appears though the
    // task is set to x. The gone entry is left out, and the separator also follows the last name.
    EXPECT_STREQ(value, "B, A, D, ");
    // Room for four characters and the terminator, so "B, A, D, " is cut to "B, A".
    char small[5];
    remember->FillDebugInfo(*agent.instance, label, sizeof(label), small, sizeof(small));
    EXPECT_STREQ(small, "B, A") << "cut to the capacity";

    auto* gate = new BTTaskDravonEntityRememberedEnemyDecorator();
    Set(*gate, "GetLast", "1");
    BindList(*gate, "OnlyRememberedWithNames", "x");
    // A second tree on the same agent, so the gate reads the memory filled above and clearing it
    // below empties the gate's text too.
    Agent& gated = MakeTreeOf(agent, Own(gate));
    UseScope(gated);
    gate->FillDebugInfo(*gated.instance, label, sizeof(label), value, sizeof(value));
    EXPECT_STREQ(label, "") << "the stored list is empty";
    // Without an evaluation before it, the text already names the choice: B and D match x, and
    // GetLast takes D.
    EXPECT_STREQ(value, "D");
    Memory(agent).entries.Clear();
    gate->FillDebugInfo(*gated.instance, label, sizeof(label), value, sizeof(value));
    EXPECT_STREQ(value, "");

    // Without an agent: the label and the key.
    BehaviourTreeEntity orphan;
    // This tree entity has no parent, so there is no agent whose memory could be listed. The node
    // is still owned by the first agent's tree; this instance is built on it as a second user.
    BehaviourTreeInstance instance(&orphan);
    ASSERT_TRUE(instance.Build(remember));
    remember->FillDebugInfo(instance, label, sizeof(label), value, sizeof(value));
    EXPECT_STREQ(label, "x");
    EXPECT_STREQ(value, "RememberedEnemy");
    // The node outlives this local instance, so the data it holds for the instance is released by
    // hand before the instance goes out of scope.
    remember->ReleaseInstanceData(instance, 0);
}

// Adds nothing to its base. The helpers of MemoryTasks are not available here, so the test puts
// its tree together itself.
class MemoryTasksOnTheRealMovement : public RealMovementTaskFixture
{
};

TEST_F(MemoryTasksOnTheRealMovement, TheDwellerRemembersWhereAnotherDwellersMovementSaysItStops)
{
    DravonGameEntity* other = SpawnDweller(Vector(6.0f, 1.0f, 4.0f, 1.0f));
    ASSERT_NE(other, nullptr);
    auto* task = new BTTaskDravonEntityRememberedEnemy();
    Set(*task, "WithName", "Neighbour");
    m_trees.emplace_back();
    Tree& tree = m_trees.back();
    tree.root.reset(task);
    tree.treeEntity = std::make_unique<BehaviourTreeEntity>();
    // The tree entity is attached to the dweller before the build, which makes the dweller the
    // agent whose blackboard the task uses.
    tree.treeEntity->SetParent(m_dweller);
    tree.instance = std::make_unique<BehaviourTreeInstance>(tree.treeEntity.get());
    ASSERT_TRUE(tree.instance->Build(task));
    GetEntityVariable(m_dweller->GetAIBlackboard(), kBlackboardAttackTarget)->entity =
        SafePointer<DravonGameEntity>(other);
    // The same question the task will ask, put directly to the other dweller for the expected
    // value. It starts from the current position, so an unanswered query would leave that one.
    // Nothing moves between this query and the tick, so the two answers can be compared exactly.
    DravonStopPositionQuery asked;
    asked.position = other->GetGlobalPosition();
    other->SendGameEvent(DRAVON_EVENT_GETPOTENTIALSTOPPOSITION, &asked, true);

    EXPECT_EQ(task->Tick(*tree.instance, 0), kBehaviourSuccess);
    const DravonRememberedEntities* memory = GetRememberedEnemiesVariable(m_dweller->GetAIBlackboard());
    ASSERT_NE(memory, nullptr);
    ASSERT_EQ(memory->entries.Size(), 1);
    EXPECT_EQ(memory->entries[0].entity.Get(), other);
    EXPECT_EQ(memory->entries[0].rememberedAs, NameString("Neighbour"));
    EXPECT_EQ(memory->entries[0].position.x, asked.position.x);
    EXPECT_EQ(memory->entries[0].position.z, asked.position.z);
}
} // namespace memorytaskstest
