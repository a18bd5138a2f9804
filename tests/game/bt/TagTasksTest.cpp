/*
 * Runs the tag and diary tasks of the behaviour tree on entities, the diary and the calendar, and
 * checks the codes they return, the tags they leave and the errors they log. A test builds a small
 * tree, sets its parameters as the strings tree data holds, makes an agent on it and then steps,
 * ticks or gates it. A result of 0 is success or an open gate, 1 is failure or a closed gate, and
 * 2 means still running. Scripted leaves act as children and write their calls to a static log.
 * The diary tests also change global calendar and parameter values, which their fixture puts back.
 */
#include "game/bt/tasks/TagTasks.h"
#include "GameTaskFixture.h"
#include "ai/generic/BTTaskChangePropertyDecorator.h"
#include "ai/generic/BTTaskPrioritySelector.h"
#include "ai/speakers/BehaviourTreePropertySpeaker.h"
#include "game/bt/GameTaskClasses.h"
#include "game/config/DravonMainParams.h"
#include "game/entities/DravonGameEntityBlackboard.h"
#include "game/flow/DravonCurrentDateTime.h"
#include "game/story/DiaryTestEntries.h"
#include "game/story/DravonDiary.h"
#include "reflection/RTTIClass.h"
#include "reflection/RTTIProperty.h"

#include <memory>
#include <string>
#include <vector>

// The tags around a branch (present exactly while the child runs, however
// the branch ends), the single tag operation on the target or the agent,
// the tag gate, and the diary gates over a diary of entries at known days
// and hours on the real diary and calendar.
namespace
{
// The stored values of a tag operation, as tree data holds them.
constexpr const char* kAdd = "0";
// The digits are positions in the list Add, Remove, Do nothing, so a reordered list would change
// what stored trees do.
constexpr const char* kRemove = "1";
constexpr const char* kDoNothing = "2";

// Shared helpers for building leaves, asking gates and pointing the blackboard at a target. The
// diary fixture below builds on it too.
class TagTasks : public GameTaskFixture
{
protected:
    // Each digit of executes is the result of one run of the leaf: "220" runs for two steps and
    // succeeds on the third, "221" fails on the third. The default "2" keeps the leaf running
    // until something outside ends it. The label marks the leaf's calls in the log, as in
    // "work:Finish(i)".
    static ScriptedGameAction* Leaf(const char* label, const char* executes = "2")
    {
        return MakeScripted<ScriptedGameAction>(label, "", executes);
    }
    // Asks the condition of the root alone: 0 lets the branch run, 1 keeps it out.
    static i32 Gate(Agent& agent) { return agent.root->CheckCondition(*agent.instance, 0); }
    // Ticks the root without asking Gate first, so a test can see what a task does when it is
    // ticked although its condition would refuse.
    static i32 Tick(Agent& agent) { return agent.root->Tick(*agent.instance, 0); }
    static bool HasTag(const DravonGameEntity& entity, const char* tag) { return entity.HasTag(tag); }
    // The variable gets a SafePointer and no ownership: the test's shared_ptr keeps the target
    // alive, and dropping it leaves the variable pointing at a target that is gone. Null clears
    // the variable. The variable must exist on the blackboard, as the result of the lookup is used
    // at once.
    static void SetTarget(Agent& agent, const char* variable, DravonGameEntity* target)
    {
        GetEntityVariable(agent.Blackboard(), variable)->entity = SafePointer<DravonGameEntity>(target);
    }
    // The tag gate looks at ConditionAttackTarget and the target decorator at AttackTarget.
    // Filling both lets one test ask the gate and tick the task against the same entity.
    static void SetBothTargets(Agent& agent, DravonGameEntity* target)
    {
        SetTarget(agent, "ConditionAttackTarget", target);
        SetTarget(agent, "AttackTarget", target);
    }
    void SetUp() override
    {
        GameTaskFixture::SetUp();
        // The log is static and outlives a fixture, so calls left by an earlier test are dropped
        // here.
        ScriptedTaskLog::Take();
    }
};

// How the branch under the tag decorator ends. The first two are the child's own results; the
// other two strike while the child still returns 2, from the selector above it or from the release
// of the agent's instance.
enum class BranchEnd
{
    ChildSucceeds,
    ChildFails,
    SelectorInterrupts,
    InstanceReleased,
};

// Tree data stores a tag operation as an index into these value names.
TEST_F(TagTasks, TheTagOperationsAreNamedInTheirStoredOrder)
{
    LinkGameTaskClasses();
    const std::vector<std::pair<const char*, const char*>> operations = {
        {"BTTaskDravonEntityAddTagDecorator", "OnEnter"},
        {"BTTaskDravonEntityAddTagDecorator", "OnComplete"},
        {"BTTaskDravonEntityAddTagDecorator", "OnInterrupt"},
        {"BTTaskDravonEntityAddTagInTarget", "Task"},
    };
    for (const auto& [className, parameter] : operations)
    {
        SCOPED_TRACE(std::string(className) + " " + parameter);
        const RTTIClass* record = RTTIClassRegistry::GetInstance().FindClass(className);
        ASSERT_NE(record, nullptr);
        const RTTIProperty* property = record->FindPropertyInHierarchy(parameter);
        ASSERT_NE(property, nullptr);
        // The extra data is untyped. The cast holds because these parameters keep an array of
        // names there, closed by a null pointer.
        const auto* names = static_cast<const char* const*>(property->GetExtraData());
        ASSERT_NE(names, nullptr);
        EXPECT_STREQ(names[0], "Add");
        EXPECT_STREQ(names[1], "Remove");
        EXPECT_STREQ(names[2], "Do nothing");
        // The closing null pins the count at three, so a fourth operation added to the list fails
        // here.
        EXPECT_EQ(names[3], nullptr);
    }
}

// The tagging branch sits under a priority selector, below a branch that opens on the tag "Alarm".
// Two steps see the child running and the tag in place, then the case's own ending follows and the
// tags are counted.
TEST_F(TagTasks, TheAgentCarriesTheTagExactlyWhileTheChildRuns)
{
    struct EndCase
    {
        const char* name;
        BranchEnd end;
        // Null keeps the default ("Remove").
        const char* onInterrupt;
        bool taggedAfter;
    };
    const std::vector<EndCase> cases = {
        {"child succeeds", BranchEnd::ChildSucceeds, nullptr, false},
        {"child fails", BranchEnd::ChildFails, nullptr, false},
        {"a higher priority interrupts", BranchEnd::SelectorInterrupts, nullptr, false},
        {"the tree is replaced", BranchEnd::InstanceReleased, nullptr, false},
        // Only the release of the instance is an interruption of the
        // decorator; a selector's interruption ends its child normally.
        {"a higher priority interrupts, interrupt keeps", BranchEnd::SelectorInterrupts, kDoNothing, false},
        {"the tree is replaced, interrupt keeps", BranchEnd::InstanceReleased, kDoNothing, true},
    };
    for (const EndCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The child must still be running in the first two steps, so its final result is the third
        // digit. The endings that come from outside use "2", as the child must not finish by
        // itself.
        const char* script = c.end == BranchEnd::ChildSucceeds ? "220"
                             : c.end == BranchEnd::ChildFails  ? "221"
                                                               : "2";
        auto* alarm = new BTTaskDravonEntityCheckTagDecorator();
        alarm->AddChild(Leaf("alarm"));
        Set(*alarm, "Tag", "Alarm");
        auto* busy = new BTTaskDravonEntityAddTagDecorator();
        busy->AddChild(Leaf("work", script));
        Set(*busy, "Tag", "Busy");
        if (c.onInterrupt != nullptr)
            Set(*busy, "OnInterrupt", c.onInterrupt);
        auto* root = new BTTaskPrioritySelector();
        // The order of the children is their priority: the alarm branch comes first, so it takes
        // over from the running work leaf once its gate opens.
        root->AddChild(alarm);
        root->AddChild(busy);
        Own(root);
        Agent& agent = MakeAgent(*root);
        // A shared owner of the entity, so its tags can still be read after Release has taken the
        // instance down.
        std::shared_ptr<DravonGameEntity> dweller = agent.entity;

        EXPECT_FALSE(HasTag(*dweller, "Busy"));
        EXPECT_EQ(Step(agent), 2);
        EXPECT_TRUE(HasTag(*dweller, "Busy"));
        EXPECT_EQ(Step(agent), 2);
        EXPECT_TRUE(HasTag(*dweller, "Busy"));
        switch (c.end)
        {
        case BranchEnd::ChildSucceeds:
            EXPECT_EQ(Step(agent), 0);
            break;
        case BranchEnd::ChildFails:
            EXPECT_EQ(Step(agent), 1);
            break;
        case BranchEnd::SelectorInterrupts:
            dweller->AddTag(NameString("Alarm"));
            // This 2 comes from the alarm leaf, not from the work leaf. The code alone would look
            // the same without a switch, so the log is asked whether the work leaf was finished.
            EXPECT_EQ(Step(agent), 2);
            EXPECT_NE(ScriptedTaskLog::Calls().find("work:Finish(i)"), std::string::npos);
            break;
        case BranchEnd::InstanceReleased:
            Release(agent);
            break;
        }
        EXPECT_EQ(HasTag(*dweller, "Busy"), c.taggedAfter);
        // The count also shows a stray tag. After the selector's interruption the 1 is "Alarm",
        // which the test put on; after a release that keeps the tag the 1 is "Busy"; the other
        // cases leave 0.
        EXPECT_EQ(dweller->GetTagCount(),
                  c.end == BranchEnd::SelectorInterrupts ? 1 : (c.taggedAfter ? 1 : 0));
        // Without this a later case could find the "work:Finish(i)" of an earlier one and pass on
        // it.
        ScriptedTaskLog::Take();
    }
}

// With the two operations swapped the tag is missing only while the child runs. The agent gets it
// before the first step, since otherwise the removal on entering could not be seen.
TEST_F(TagTasks, EnterAndCompleteOperationsCanBeTurnedRound)
{
    auto* hide = new BTTaskDravonEntityAddTagDecorator();
    hide->AddChild(Leaf("work", "20"));
    Set(*hide, "Tag", "Visible");
    Set(*hide, "OnEnter", kRemove);
    Set(*hide, "OnComplete", kAdd);
    Own(hide);
    Agent& agent = MakeAgent(*hide);
    agent.entity->AddTag(NameString("Visible"));
    EXPECT_EQ(Step(agent), 2);
    EXPECT_FALSE(HasTag(*agent.entity, "Visible"));
    EXPECT_EQ(Step(agent), 0);
    EXPECT_TRUE(HasTag(*agent.entity, "Visible"));
}

TEST_F(TagTasks, ABoundTagComesOffWhenTheTreeIsReplacedOutsideItsScope)
{
    // The tag is bound to a constant of the scope above. When the instance
    // is released no scope is in force, so a read of the parameter then
    // gives its stored (empty) value: the tag put on must still come off.
    auto* speaker = new BehaviourTreePropertySpeaker();
    speaker->SetListenerName("Mood");
    speaker->SetValue("Hungry");
    auto* scope = new BTTaskChangePropertyDecorator();
    ASSERT_TRUE(scope->AddSpeaker(speaker));
    auto* tagger = new BTTaskDravonEntityAddTagDecorator();
    tagger->AddChild(Leaf("eat"));
    // Ties the parameter to the name "Mood" and not to a text. The tagger finds "Hungry" through
    // the speaker of the scope above it, so it has to be a child of that scope.
    Bind(*tagger, "Tag", "Mood");
    scope->AddChild(tagger);
    Own(scope);
    Agent& agent = MakeAgent(*scope);
    std::shared_ptr<DravonGameEntity> dweller = agent.entity;

    EXPECT_EQ(Step(agent), 2);
    EXPECT_TRUE(HasTag(*dweller, "Hungry"));
    // The count rules out a second tag, such as an empty one from a read that missed the binding.
    EXPECT_EQ(dweller->GetTagCount(), 1);
    Release(agent);
    EXPECT_FALSE(HasTag(*dweller, "Hungry"));
    EXPECT_EQ(dweller->GetTagCount(), 0);
}

// The task does its one operation in a single tick and returns 0. With UseMeInsteadOfTarget it
// acts on the agent and needs no target; without it, a missing target gives 1 from both the gate
// and the tick.
TEST_F(TagTasks, OneTagOperationOnTheTargetOrOnTheAgent)
{
    // None leaves both variables unset, while Gone sets them and then destroys the entity. The
    // task must treat the two alike.
    enum class Target
    {
        None,
        Live,
        Gone,
    };
    struct TargetCase
    {
        const char* name;
        Target target;
        bool useMe;
        // The stored operation. "7" lies past the three names and must act like "Do nothing": the
        // task succeeds and no tag changes.
        const char* task;
        i32 gate;
        i32 tick;
        bool agentTagged;
        bool targetTagged;
    };
    // The target starts with the tag only for "Remove".
    const std::vector<TargetCase> cases = {
        {"no target", Target::None, false, kAdd, 1, 1, false, false},
        {"a destroyed target", Target::Gone, false, kAdd, 1, 1, false, false},
        {"no target, on me", Target::None, true, kAdd, 0, 0, true, false},
        {"a target", Target::Live, false, kAdd, 0, 0, false, true},
        {"a target, on me", Target::Live, true, kAdd, 0, 0, true, false},
        {"a target, remove", Target::Live, false, kRemove, 0, 0, false, false},
        {"a target, do nothing", Target::Live, false, kDoNothing, 0, 0, false, false},
        {"a target, a value outside the operations", Target::Live, false, "7", 0, 0, false, false},
    };
    for (const TargetCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto* task = new BTTaskDravonEntityAddTagInTarget();
        Own(task);
        Set(*task, "Tag", "Marked");
        Set(*task, "Task", c.task);
        Set(*task, "UseMeInsteadOfTarget", c.useMe ? "1" : "0");
        Agent& agent = MakeAgent(*task);
        auto target = std::make_shared<DravonGameEntity>();
        // The conversion to std::string compares the text; two plain pointers would compare
        // addresses.
        if (std::string(c.task) == kRemove)
            target->AddTag(NameString("Marked"));
        if (c.target != Target::None)
            SetBothTargets(agent, target.get());
        if (c.target == Target::Gone)
            target.reset();
        const char* missing = "BTTaskDravonEntityAddTagInTarget: No attack target set";
        // The fixture's log grows over the cases, so each case measures only what is added from
        // here on.
        const int before = m_log.Count(missing);

        EXPECT_EQ(Gate(agent), c.gate);
        // The gate's code doubles as the expected number of lines: a closed gate logs one, an open
        // gate none.
        EXPECT_EQ(m_log.Count(missing) - before, c.gate);
        // Ticked even after a closed gate: the task has to notice the missing target again by
        // itself and fail.
        EXPECT_EQ(Tick(agent), c.tick);
        EXPECT_EQ(HasTag(*agent.entity, "Marked"), c.agentTagged);
        if (target != nullptr)
            EXPECT_EQ(HasTag(*target, "Marked"), c.targetTagged);
    }
}

// The decorator looks up AttackTarget again when the child ends and takes the tag off whatever
// entity is there then. The blocks share the two entities, so a block that leaves a tag behind
// removes it by hand, or the next one would start with it.
TEST_F(TagTasks, TheTargetIsTaggedWhileTheChildRunsAndTheTargetAtTheEndLosesIt)
{
    // The agent returned by reference outlives the lambda, so the blocks can go on using it after
    // the call.
    auto make = [this](const char* script) -> Agent&
    {
        auto* mark = new BTTaskDravonEntityAddTagInTargetDecorator();
        mark->AddChild(Leaf("aim", script));
        Set(*mark, "Tag", "Aimed");
        Own(mark);
        return MakeAgent(*mark);
    };
    const char* missing = "BTTaskDravonEntityAddTagInTargetDecorator: No attack target set";
    auto first = std::make_shared<DravonGameEntity>();
    auto second = std::make_shared<DravonGameEntity>();

    {
        SCOPED_TRACE("the same target throughout");
        Agent& agent = make("220");
        SetTarget(agent, "AttackTarget", first.get());
        EXPECT_EQ(Step(agent), 2);
        EXPECT_TRUE(HasTag(*first, "Aimed"));
        EXPECT_FALSE(HasTag(*agent.entity, "Aimed"));
        EXPECT_EQ(Step(agent), 2);
        EXPECT_EQ(Step(agent), 0);
        EXPECT_FALSE(HasTag(*first, "Aimed"));
    }
    {
        SCOPED_TRACE("the target changes while the child runs");
        Agent& agent = make("20");
        SetTarget(agent, "AttackTarget", first.get());
        EXPECT_EQ(Step(agent), 2);
        // The new target gets the tag by hand so that its loss can be seen. The first target keeps
        // its own tag, as the end of the branch no longer reaches it.
        second->AddTag(NameString("Aimed"));
        SetTarget(agent, "AttackTarget", second.get());
        EXPECT_EQ(Step(agent), 0);
        EXPECT_TRUE(HasTag(*first, "Aimed"));
        EXPECT_FALSE(HasTag(*second, "Aimed"));
        first->RemoveTag(NameString("Aimed"));
    }
    {
        SCOPED_TRACE("the tree is replaced while the child runs");
        Agent& agent = make("2");
        SetTarget(agent, "AttackTarget", first.get());
        EXPECT_EQ(Step(agent), 2);
        EXPECT_TRUE(HasTag(*first, "Aimed"));
        // AttackTarget is still set here, so the release alone, with no further step, is enough to
        // take the tag off.
        Release(agent);
        EXPECT_FALSE(HasTag(*first, "Aimed"));
    }
    {
        SCOPED_TRACE("the target is gone when the child ends");
        Agent& agent = make("20");
        SetTarget(agent, "AttackTarget", first.get());
        EXPECT_EQ(Step(agent), 2);
        SetTarget(agent, "AttackTarget", nullptr);
        const int before = m_log.Count(missing);
        // The missing target costs one log line but does not change the result, which is still the
        // child's 0. The old target stays tagged.
        EXPECT_EQ(Step(agent), 0);
        EXPECT_EQ(m_log.Count(missing) - before, 1);
        EXPECT_TRUE(HasTag(*first, "Aimed"));
        first->RemoveTag(NameString("Aimed"));
    }
    {
        SCOPED_TRACE("no target: the child never starts and nothing finishes");
        // This child would succeed at once, so the 1 below can come only from the decorator.
        Agent& agent = make("0");
        ScriptedTaskLog::Take();
        const int before = m_log.Count(missing);
        EXPECT_EQ(Tick(agent), 1);
        EXPECT_EQ(m_log.Count(missing) - before, 1);
        EXPECT_EQ(ScriptedTaskLog::Take(), "");
        Release(agent);
        // Still one line: the release must not run the end of a branch that was never entered,
        // which would look for the target again and log a second one.
        EXPECT_EQ(m_log.Count(missing) - before, 1);
    }
}

// CheckTargetInsteadOfMe picks whose tags are read and InvertCondition swaps 0 and 1. A missing
// target closes the gate in either setting, as the last part shows.
TEST_F(TagTasks, TheTagGateTestsTheAgentOrTheProposedTarget)
{
    struct GateCase
    {
        const char* name;
        // Null means that the entity gets no tag at all.
        const char* agentTag;
        const char* targetTag;
        bool checkTarget;
        bool invert;
        i32 gate;
    };
    const std::vector<GateCase> cases = {
        {"agent has it", "Hungry", nullptr, false, false, 0},
        {"agent has it, inverted", "Hungry", nullptr, false, true, 1},
        {"agent lacks it", nullptr, "Hungry", false, false, 1},
        {"agent lacks it, inverted", nullptr, nullptr, false, true, 0},
        {"another case is another tag", "hungry", nullptr, false, false, 1},
        {"target has it", nullptr, "Hungry", true, false, 0},
        {"target lacks it while the agent has it", "Hungry", nullptr, true, false, 1},
        {"target lacks it, inverted", "Hungry", "Other", true, true, 0},
    };
    for (const GateCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto* check = new BTTaskDravonEntityCheckTagDecorator();
        check->AddChild(Leaf("c"));
        Own(check);
        Set(*check, "Tag", "Hungry");
        Set(*check, "CheckTargetInsteadOfMe", c.checkTarget ? "1" : "0");
        Set(*check, "InvertCondition", c.invert ? "1" : "0");
        Agent& agent = MakeAgent(*check);
        auto target = std::make_shared<DravonGameEntity>();
        if (c.agentTag != nullptr)
            agent.entity->AddTag(NameString(c.agentTag));
        if (c.targetTag != nullptr)
            target->AddTag(NameString(c.targetTag));
        // Set in every case, also where the agent is tested. When only the target is "Hungry", the
        // closed gate then proves that the target was not consulted.
        SetTarget(agent, "ConditionAttackTarget", target.get());
        EXPECT_EQ(Gate(agent), c.gate);
    }

    SCOPED_TRACE("no target, inverted");
    auto* check = new BTTaskDravonEntityCheckTagDecorator();
    check->AddChild(Leaf("c"));
    Own(check);
    Set(*check, "Tag", "Hungry");
    Set(*check, "CheckTargetInsteadOfMe", "1");
    Set(*check, "InvertCondition", "1");
    Agent& agent = MakeAgent(*check);
    // Only AttackTarget is filled, and with an entity that lacks "Hungry". If the gate fell back
    // on it, the inverted result would be 0; the expected 1 shows that it reads
    // ConditionAttackTarget alone.
    SetTarget(agent, "AttackTarget", agent.entity.get());
    EXPECT_EQ(Gate(agent), 1);
    EXPECT_EQ(m_log.Count("BTTaskDravonEntityCheckTagDecorator: No attack target set"), 1);
}

// The real diary and calendar, emptied before and after.
class DiaryGates : public TagTasks
{
protected:
    void SetUp() override
    {
        TagTasks::SetUp();
        GetDravonDiary().Clear();
        m_savedDate = GetDravonCurrentDateTime().m_dayOfWar;
        m_savedDayEnd = GetDravonMainParams().m_dayEndHour;
        m_savedDayBegin = GetDravonMainParams().m_dayBeginHour;
        // Fixed hours, set after the old ones are saved, so the tables below do not depend on the
        // default parameters.
        GetDravonMainParams().m_dayBeginHour = 7;
        GetDravonMainParams().m_dayEndHour = 21;
    }
    void TearDown() override
    {
        GetDravonDiary().Clear();
        GetDravonCurrentDateTime().m_dayOfWar = m_savedDate;
        // The time of day is not among the saved values, so it goes to a default-constructed time.
        GetDravonCurrentDateTime().m_time = DravonTime();
        GetDravonMainParams().m_dayEndHour = m_savedDayEnd;
        GetDravonMainParams().m_dayBeginHour = m_savedDayBegin;
        TagTasks::TearDown();
    }

    // The day is written on the entry itself and m_dayOfWar stays as it is, so a test can record
    // several past days and call SetToday afterwards. The calendar's clock does move to the hour
    // of the entry.
    static void Add(std::unique_ptr<DravonDiaryEntry> entry, u32 day, u32 hours, u32 minutes = 0)
    {
        GetDravonCurrentDateTime().m_time = DravonTime(hours, minutes);
        entry->m_day = day;
        entry->m_time = DravonTime(hours, minutes);
        // release() gives the entry up to the diary, so nothing here deletes it.
        GetDravonDiary().AddEntry(entry.release(), true);
    }
    static void AddEvent(const char* group, const char* id, u32 day, u32 hours, u32 minutes = 0)
    {
        Add(diarytest::EventEntry(group, id), day, hours, minutes);
    }
    // Changes the day only; the clock stays at the hour of the entry added last.
    static void SetToday(u32 day) { GetDravonCurrentDateTime().m_dayOfWar = day; }

    // Inside this template Gate is the decorator type, not the helper that asks the root. A null
    // argument leaves its parameter unset, which is how the tables reach the default values.
    template <class Gate>
    Agent& MakeGate(const char* eventID, const char* subID, bool invert, const char* prevDays = nullptr)
    {
        auto* gate = new Gate();
        gate->AddChild(Leaf("c"));
        Own(gate);
        // The error for an empty event quotes this name, and the last-night test counts lines by
        // it.
        Set(*gate, "Name", "NightGate");
        if (eventID != nullptr)
            Set(*gate, "EventID", eventID);
        if (subID != nullptr)
            Set(*gate, "EventSubID", subID);
        Set(*gate, "InvertCondition", invert ? "1" : "0");
        if (prevDays != nullptr)
            Set(*gate, "PrevDays", prevDays);
        return MakeAgent(*gate);
    }

private:
    u32 m_savedDate = 0;
    u32 m_savedDayEnd = 0;
    u32 m_savedDayBegin = 0;
};

TEST_F(DiaryGates, RecentEventsByDaysBackOnTheGameDaysClock)
{
    // The game day runs from 7:00 to the next 6:59, so 0:00 of a day is the
    // midnight that ends it: "PrevDays" N looks from the midnight that ended
    // the day N days back.
    AddEvent("Visit", "Mayor", 0, 12);
    // With today at 3, "PrevDays" 2 starts at the midnight that ends day 1 and misses this 23:00
    // entry by an hour. "PrevDays" 3 starts at the midnight that ends day 0 and finds it.
    AddEvent("Raid", "Bandits", 1, 23);
    // "PrevDays" 1 starts at the midnight that ends day 2. This noon entry lies before it and is
    // missed, while the next one, at 3:00 of the same day number, lies after it and is found.
    AddEvent("Visit", "Thief", 2, 12);
    AddEvent("Visit", "Trader", 2, 3); // after the midnight that ends day 2
    AddEvent("Sick", "", 3, 10);
    Add(diarytest::StampEntry(1), 3, 11);
    // The name is read from a second entry, because the first now belongs to the diary. The string
    // must outlive the table, which keeps pointers into it.
    const std::string stampEvent = diarytest::StampEntry(1)->GetEventGroup();
    Add(diarytest::EventEntry("Theft", "Food", "", DRAVON_DIARYFLAG_DISABLED), 3, 12);
    SetToday(3);

    struct EventCase
    {
        const char* eventID;
        // Null accepts any sub-identifier: "Raid" alone finds the "Bandits" entry, while "Raid"
        // with "Soldiers" finds nothing.
        const char* subID;
        // Null keeps the default, which gives the same result as "-1" for the "Mayor" entry: the
        // whole game is searched.
        const char* prevDays;
        bool invert;
        i32 gate;
    };
    const std::vector<EventCase> cases = {
        // Today's entries before midnight are not "after 0:00 today".
        {"Sick", nullptr, "0", false, 1},
        {"Sick", nullptr, "1", false, 0},
        {"Visit", "Trader", "0", false, 1},
        {"Visit", "Trader", "1", false, 0},
        {"Visit", "Thief", "1", false, 1},
        {"Visit", "Thief", "2", false, 0},
        {"Raid", nullptr, "2", false, 1},
        {"Raid", nullptr, "3", false, 0},
        {"Raid", nullptr, "3", true, 1},
        {"Raid", "Soldiers", "3", false, 1},
        // Further back than the war is long: from day 0's midnight, which
        // leaves day 0's daytime out.
        {"Visit", "Mayor", "100", false, 1},
        {"Visit", "Mayor", "3", false, 1},
        // The whole game, day 0's daytime included.
        {"Visit", "Mayor", nullptr, false, 0},
        {"Visit", "Mayor", "-1", false, 0},
        {"Raid", "Bandits", "-1", false, 0},
        {"Visit", "Nobody", "-1", false, 1},
        {"Visit", "Nobody", "-1", true, 0},
        // Disabled entries are not events.
        {"Theft", nullptr, "-1", false, 1},
        // An entry kind without a sub-identifier never matches one.
        {stampEvent.c_str(), nullptr, "-1", false, 0},
        {stampEvent.c_str(), "x", "-1", false, 1},
        // Names compare exactly.
        {"visit", nullptr, "-1", false, 1},
        {"", nullptr, "-1", false, 1},
        {"", nullptr, "-1", true, 0},
    };
    for (const EventCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.eventID) + "/" + (c.subID ? c.subID : "") + " days " +
                     (c.prevDays ? c.prevDays : "default") + (c.invert ? " inverted" : ""));
        Agent& agent =
            MakeGate<BTTaskDravonEntityCheckEventDecorator>(c.eventID, c.subID, c.invert, c.prevDays);
        EXPECT_EQ(Gate(agent), c.gate);
    }
    // Only an empty event of the last-night gate is a data error.
    EXPECT_EQ(m_log.Count("can't be NULL"), 0);
    EXPECT_EQ(m_log.Count("[DIARY]"), 0);
}

// The gate searches from the day-end hour of yesterday. With today at 2 and an end of 21 that is
// 21:00 on day 1, so "Trader" at 20:00 is missed, while "Thief" at 21:30 and everything later is
// found, even today's noon entry.
TEST_F(DiaryGates, LastNightLooksFromTheEndOfYesterdaysDay)
{
    AddEvent("Raid", "Bandits", 0, 12);
    AddEvent("Raid", "Soldiers", 0, 22);
    AddEvent("Visit", "Trader", 1, 20);
    // Half past the hour puts this entry between the ends 21 and 22, so moving the end by one hour
    // turns it from found to missed.
    AddEvent("Visit", "Thief", 1, 21, 30);
    AddEvent("Visit", "Guard", 1, 5); // in the night after day 1
    AddEvent("Visit", "Doctor", 2, 2);
    AddEvent("Sick", "", 2, 12);

    struct NightCase
    {
        u32 today;
        u32 dayEndHour;
        const char* eventID;
        const char* subID;
        bool invert;
        i32 gate;
    };
    const std::vector<NightCase> cases = {
        // Day 0: after day 0's own end.
        {0, 21, "Raid", "Soldiers", false, 0},
        {0, 21, "Raid", "Bandits", false, 1},
        {0, 21, "Raid", "Bandits", true, 0},
        {2, 21, "Visit", "Thief", false, 0},
        {2, 21, "Visit", "Trader", false, 1},
        {2, 21, "Visit", "Doctor", false, 0},
        {2, 21, "Sick", nullptr, false, 0},
        {2, 21, "Raid", nullptr, false, 1},
        // The day-end hour comes from the main parameters.
        {2, 22, "Visit", "Thief", false, 1},
        {2, 19, "Visit", "Trader", false, 0},
        // Past midnight it counts as 24:00.
        {2, 30, "Visit", "Thief", false, 1},
        {2, 30, "Visit", "Guard", false, 0},
    };
    for (const NightCase& c : cases)
    {
        SCOPED_TRACE("day " + std::to_string(c.today) + " end " + std::to_string(c.dayEndHour) + " " +
                     c.eventID + "/" + (c.subID ? c.subID : "") + (c.invert ? " inverted" : ""));
        SetToday(c.today);
        // Written to the shared main parameters before the gate is asked; TearDown puts the saved
        // hour back.
        GetDravonMainParams().m_dayEndHour = c.dayEndHour;
        Agent& agent =
            MakeGate<BTTaskDravonEntityCheckLastNightsEventDecorator>(c.eventID, c.subID, c.invert);
        EXPECT_EQ(Gate(agent), c.gate);
    }

    SCOPED_TRACE("an empty event");
    SetToday(2);
    // The last case left 30 here, which counts as midnight. "Thief" at 21:30 would then drop out
    // and the count below would be three instead of four.
    GetDravonMainParams().m_dayEndHour = 21;
    Agent& empty = MakeGate<BTTaskDravonEntityCheckLastNightsEventDecorator>(nullptr, nullptr, false);
    // The entries compared with the empty event are "Thief", "Guard", "Doctor" and "Sick". Each
    // logs an error and none matches, so the gate stays closed.
    EXPECT_EQ(Gate(empty), 1);
    // One line for each of the four entries since yesterday's end.
    EXPECT_EQ(m_log.Count("EventID can't be NULL! Error in node NightGate"), 4);
    // Unlike a missing target in the tag gate, an empty event is still subject to the inversion:
    // no match gives 1, which turns into 0.
    Agent& inverted = MakeGate<BTTaskDravonEntityCheckLastNightsEventDecorator>(nullptr, nullptr, true);
    EXPECT_EQ(Gate(inverted), 0);
}
} // namespace
