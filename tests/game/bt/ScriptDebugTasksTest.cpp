/*
 * Runs four behaviour-tree tasks that call a script function, send a game event by name, log a
 * message and dump blackboard contents. A running test makes a task, sets or binds its parameters,
 * wraps it in an agent and steps it. It then compares the result with what the step left behind:
 * calls recorded inside the script, events heard by spy components, or captured log lines. The
 * script host is one global object shared by the tests, so it is opened and closed around each of
 * them, and the captured log is emptied before its lines are counted.
 */
#include "SceneTaskFixture.h"
#include "TaskParameterTable.h"

#include "ai/speakers/SpeakerTable.h"
#include "core/log/GameConsole.h"
#include "game/bt/DravonTaskVariables.h"
#include "game/bt/tasks/ScriptDebugTasks.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonGameEntityBlackboard.h"
#include "game/entities/DravonGameEvents.h"
#include "game/items/DravonItemEntity.h"
#include "script/LuaWrapper.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
// Records every event it hears, with whether a payload came along.
class ScriptDebugEventSpy : public DravonComponent
{
public:
    // The subscription decides what gets recorded: the handler itself does not filter by event.
    explicit ScriptDebugEventSpy(i32 eventId) { SubscribeTo(eventId); }
    void HandleGameEvent(DravonComponentHost&, i32 eventId, void* payload, void*) override
    {
        heard.push_back(eventId);
        // Payloads are counted apart from events, so a test can show that an event arrived and
        // still carried nothing.
        payloads += payload != nullptr ? 1 : 0;
    }
    std::vector<i32> heard;
    int payloads = 0;
};

// The four tasks on the game's one script host, opened for each test with
// the sandboxed standard library, and a script that records its calls.
class ScriptDebugTasks : public SceneTaskFixture
{
protected:
    // The entity manager and scene come up first, then the script host, then the script. The log
    // is cleared last, so lines written while opening do not spoil tests that expect an exact
    // number of lines or none.
    void SetUp() override
    {
        SceneTaskFixture::SetUp();
        ASSERT_TRUE(g_luaWrapper.Init());
        // Record takes its count from select('#', ...), which includes nil arguments, even
        // trailing ones, where the length of a table with holes would not be reliable. Record("a",
        // nil, "c") therefore stores "3 string:a nil:nil string:c". Boom is a script function that
        // raises an error, Settings is a global that is no function, and RunFile is a second
        // global name for the library's dofile.
        ASSERT_TRUE(g_luaWrapper.ExecuteString("calls = {}\n"
                                               "function Record(...)\n"
                                               "  local n = select('#', ...)\n"
                                               "  local parts = { tostring(n) }\n"
                                               "  for i = 1, n do local v = select(i, ...) parts[#parts + 1] "
                                               "= type(v) .. ':' .. tostring(v) end\n"
                                               "  calls[#calls + 1] = table.concat(parts, ' ')\n"
                                               "end\n"
                                               "function Boom() error('tree call failed') end\n"
                                               "Settings = { volume = 1 }\n"
                                               "RunFile = dofile\n"));
        m_log.Clear();
    }
    // Closes in the reverse order of SetUp. One test has already closed the host by then, so Close
    // also runs on a closed host.
    void TearDown() override
    {
        g_luaWrapper.Close();
        SceneTaskFixture::TearDown();
    }

    // Joins the records with ';', so no calls give an empty string. "<error>" cannot be mistaken
    // for a record, because each record starts with its argument count.
    std::string Calls()
    {
        if (!g_luaWrapper.ExecuteString("return table.concat(calls, ';')", 1))
            return "<error>";
        // The text is copied before the pop, since Lua may collect a string once it has left the
        // stack. The pop removes the one result requested, so reading the calls leaves the stack
        // height unchanged.
        std::string text = g_luaWrapper.ToString(-1);
        g_luaWrapper.Pop(1);
        return text;
    }

    // The fixture's Own receives the new task, so tests use the reference and never delete it.
    template <class Task> Task& MakeTask()
    {
        auto* task = new Task();
        Own(task);
        return *task;
    }

    // The lines that start with `prefix`, in order.
    std::vector<std::string> LinesStartingWith(const std::string& prefix) const
    {
        std::vector<std::string> lines;
        for (const LogCapture::Line& line : m_log.Lines())
        {
            // Searching backwards from position 0 can only match at the start, so a prefix in the
            // middle of a line does not count.
            if (line.text.rfind(prefix, 0) == 0)
                lines.push_back(line.text);
        }
        return lines;
    }
};

TEST_F(ScriptDebugTasks, ClassesRegisterTheirParametersInOrder)
{
    constexpr u32 kInput = kBehaviourPropertyListenable;
    // Only these two parameters carry the listenable flag, and they are the ones later tests bind
    // to a tree variable. The parameters of the other three tasks are expected with flags 0.
    ExpectTaskParameters("BTTaskDravonExecuteLuaFunction",
                         {{"FunctionName", kInput, ""}, {"Arguments NameString", kInput, nullptr}});
    ExpectTaskParameters("BTTaskDravonSendEvent", {{"EventName", 0, ""}});
    ExpectTaskParameters("BTTaskDravonDebugMessage", {{"Message", 0, ""}});
    ExpectTaskParameters("BTTaskDravonEpicBlackboardDump", {{"DumpGotoDestination", 0, "1"},
                                                            {"DumpAttackTarget", 0, "1"},
                                                            {"DumpRememberedEnemies", 0, "1"},
                                                            {"DumpTags", 0, nullptr},
                                                            {"DumpVariables", 0, nullptr}});
}

// ---- Script calls ----

TEST_F(ScriptDebugTasks, ArgumentsReachTheFunctionAsStringsWithEmptyOnesAsNil)
{
    struct Case
    {
        bool stored;          // tree data stores the list a, "", c
        const char* bound;    // the bound variable's text, or null for none
        const char* expected; // the count, then each argument's type and value
    };
    // A bound text replaces the stored list completely: "Ada,Bob" over a, "", c gives two
    // arguments, not five. It is split at each comma and empty pieces are kept, so "Ada," gives
    // two arguments and an empty text gives one nil. Spaces around a piece stay, and "%s" arrives
    // as plain characters.
    const std::vector<Case> cases = {
        {false, nullptr, "0"},
        {true, nullptr, "3 string:a nil:nil string:c"},
        {false, "Ada,Bob", "2 string:Ada string:Bob"},
        {true, "Ada,Bob", "2 string:Ada string:Bob"},
        {false, "Ada,", "2 string:Ada nil:nil"},
        {false, ",Bob", "2 nil:nil string:Bob"},
        {false, "", "1 nil:nil"},
        {false, " 12 ,%s", "2 string: 12  string:%s"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.stored ? "stored / " : "none stored / ") +
                     (c.bound != nullptr ? c.bound : "(unbound)"));
        // A fresh task per case keeps one case's stored list or binding out of the next.
        auto& task = MakeTask<BTTaskDravonExecuteLuaFunction>();
        Set(task, "FunctionName", "Record");
        if (c.stored)
            SetNames(task, "Arguments NameString", {"a", "", "c"});
        SpeakerTable table;
        if (c.bound != nullptr)
        {
            Bind(task, "Arguments NameString", "Names");
            table.Set("Names", c.bound);
        }
        Agent& agent = MakeAgent(task);
        agent.instance->SetSpeakerTable(&table);
        // Emptied per case, so the expected text is the record of this one step.
        ASSERT_TRUE(g_luaWrapper.ExecuteString("calls = {}"));
        // The height is taken just before the step: the task has to remove whatever it pushed, or
        // repeated calls would make the host's stack grow.
        const i32 top = g_luaWrapper.GetTop();
        EXPECT_EQ(Step(agent), kBehaviourSuccess);
        EXPECT_EQ(g_luaWrapper.GetTop(), top);
        EXPECT_EQ(Calls(), c.expected);
        // The instance holds a pointer to the table, which is a local of this loop pass, so it is
        // detached before the table is destroyed.
        agent.instance->SetSpeakerTable(nullptr);
    }
}

TEST_F(ScriptDebugTasks, TheFunctionNameMayBeBound)
{
    auto& task = MakeTask<BTTaskDravonExecuteLuaFunction>();
    // The stored name is a function that raises an error, so success together with a record shows
    // that the bound name was the one called.
    Set(task, "FunctionName", "Boom");
    SetNames(task, "Arguments NameString", {"one"});
    Bind(task, "FunctionName", "Callback");
    SpeakerTable table;
    table.Set("Callback", "Record");
    Agent& agent = MakeAgent(task);
    agent.instance->SetSpeakerTable(&table);
    EXPECT_EQ(Step(agent), kBehaviourSuccess);
    EXPECT_EQ(Calls(), "1 string:one");
    agent.instance->SetSpeakerTable(nullptr);
}

TEST_F(ScriptDebugTasks, NamesOutsideTheScriptsOwnFunctionsFailWithAWarningAndTheStackAsFound)
{
    // What tree data might name: library loaders, an alias of one, a table,
    // a text, a path into a library, nothing at all.
    for (const char* name : {"dofile", "loadstring", "load", "require", "collectgarbage", "RunFile",
                             "Settings", "_VERSION", "os.remove", "Missing", ""})
    {
        SCOPED_TRACE(name);
        m_log.Clear();
        auto& task = MakeTask<BTTaskDravonExecuteLuaFunction>();
        Set(task, "FunctionName", name);
        // The first argument is a script path, something a loader could act on if it were reached.
        SetNames(task, "Arguments NameString", {"common/scripts/main.lua", "stop"});
        Agent& agent = MakeAgent(task);
        const i32 top = g_luaWrapper.GetTop();
        EXPECT_EQ(Step(agent), kBehaviourFailure);
        EXPECT_EQ(g_luaWrapper.GetTop(), top);
        // Exactly one warning per refused name, and it quotes the name as given. The log is
        // cleared in each pass, so earlier names do not add to the count.
        EXPECT_EQ(m_log.Count(std::string("Script function \"") + name + "\" may not be called"), 1)
            << m_log.All();
    }
    // The calls are not reset inside the loop, so this covers all the names at once.
    EXPECT_EQ(Calls(), "");
}

TEST_F(ScriptDebugTasks, AScriptErrorFailsTheTaskAndTheHostLogsIt)
{
    auto& task = MakeTask<BTTaskDravonExecuteLuaFunction>();
    // Boom is a script function and passes the name check, so the failure comes from running it.
    // The last expectation keeps the two kinds of failure apart, and the stack has to be level
    // after an error too.
    Set(task, "FunctionName", "Boom");
    SetNames(task, "Arguments NameString", {"a", "b"});
    Agent& agent = MakeAgent(task);
    const i32 top = g_luaWrapper.GetTop();
    EXPECT_EQ(Step(agent), kBehaviourFailure);
    EXPECT_EQ(g_luaWrapper.GetTop(), top);
    EXPECT_TRUE(m_log.Contains("LUA: error in 'Boom'")) << m_log.All();
    EXPECT_FALSE(m_log.Contains("may not be called"));
}

TEST_F(ScriptDebugTasks, WithoutAScriptHostTheCallFails)
{
    auto& task = MakeTask<BTTaskDravonExecuteLuaFunction>();
    Set(task, "FunctionName", "Record");
    Agent& agent = MakeAgent(task);
    // Closed only after the agent exists, so the task meets the missing host at the moment of its
    // step.
    g_luaWrapper.Close();
    EXPECT_EQ(Step(agent), kBehaviourFailure);
}

// ---- Host events ----

TEST_F(ScriptDebugTasks, AnEventNameIsLookedUpExactlyAndReachesTheAgentAndItsChildren)
{
    struct Case
    {
        const char* name;
        i32 expected;
        size_t heard; // by each spy
    };
    // One valid name is set against near misses: other letter case, a trailing space, the name
    // ending in MAX, a number written as text, and nothing. Any tolerant lookup would turn one of
    // the failures into a success.
    const std::vector<Case> cases = {
        {"DRAVON_EVENT_JOINSHELTER", kBehaviourSuccess, 1},
        {"dravon_event_joinshelter", kBehaviourFailure, 0},
        {"DRAVON_EVENT_JoinShelter", kBehaviourFailure, 0},
        {"DRAVON_EVENT_JOINSHELTER ", kBehaviourFailure, 0},
        {"DRAVON_EVENT_MAX", kBehaviourFailure, 0},
        {"208", kBehaviourFailure, 0},
        {"", kBehaviourFailure, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto& task = MakeTask<BTTaskDravonSendEvent>();
        Set(task, "EventName", c.name);
        Agent& agent = MakeAgent(task);
        // One spy sits on the agent's own entity and one on a child host, so the equal counts show
        // that the event is passed down and reaches each of them once.
        auto* own = new ScriptDebugEventSpy(DRAVON_EVENT_JOINSHELTER);
        agent.entity->AddComponent(own);
        DravonGameEntity child;
        auto* childs = new ScriptDebugEventSpy(DRAVON_EVENT_JOINSHELTER);
        child.AddComponent(childs);
        agent.entity->AddChildHost(&child);
        EXPECT_EQ(Step(agent), c.expected);
        EXPECT_EQ(own->heard.size(), c.heard);
        EXPECT_EQ(childs->heard.size(), c.heard);
        EXPECT_EQ(own->payloads + childs->payloads, 0);
        // The agent is released while the child still exists, because the agent's entity lists
        // that local child as one of its hosts.
        Release(agent);
    }
}

// ---- Log lines ----

TEST_F(ScriptDebugTasks, TheDebugMessageIsLoggedVerbatimAsAWarning)
{
    // The second text consists of format specifiers: it must come out unchanged, which it would
    // not if it were used as a format string. The empty text succeeds but writes no line.
    for (const char* message : {"Story reached the cellar", "%s %d %n %%", ""})
    {
        SCOPED_TRACE(message);
        m_log.Clear();
        auto& task = MakeTask<BTTaskDravonDebugMessage>();
        Set(task, "Message", message);
        Agent& agent = MakeAgent(task);
        EXPECT_EQ(Step(agent), kBehaviourSuccess);
        if (*message == '\0')
        {
            EXPECT_TRUE(m_log.Lines().empty()) << m_log.All();
            continue;
        }
        // An assertion rather than an expectation, because the next lines index the first entry.
        ASSERT_EQ(m_log.Lines().size(), 1u) << m_log.All();
        EXPECT_EQ(m_log.Lines()[0].text, message);
        EXPECT_EQ(m_log.Lines()[0].severity, kLogWarning);
    }
}

TEST_F(ScriptDebugTasks, ADumpWithEverythingOffLogsNothing)
{
    auto& task = MakeTask<BTTaskDravonEpicBlackboardDump>();
    for (const char* name : {"DumpGotoDestination", "DumpAttackTarget", "DumpRememberedEnemies", "DumpTags"})
        Set(task, name, "0");
    Agent& agent = MakeAgent(task);
    // Gives the tag option something to leave out. DumpVariables is not set, so no variable is
    // named.
    agent.entity->AddTag(NameString("Hungry"));
    EXPECT_EQ(Step(agent), kBehaviourSuccess);
    EXPECT_TRUE(m_log.Lines().empty()) << m_log.All();
}

TEST_F(ScriptDebugTasks, TheDumpWritesTargetDestinationEnemiesVariablesAndTagsInThatOrder)
{
    auto& task = MakeTask<BTTaskDravonEpicBlackboardDump>();
    Set(task, "DumpTags", "1");
    SetNames(task, "DumpVariables", {"Mood", "Never"});
    Agent& agent = MakeAgent(task);
    AIBlackboard& blackboard = agent.Blackboard();

    DravonGameEntity raider;
    raider.SetName("Raider");
    raider.SetGlobalPosition(Vector(1.0f, 2.0f, 3.0f, 1.0f));
    GetEntityVariable(blackboard, kBlackboardAttackTarget)->entity = &raider;

    DravonItemEntity bed;
    bed.SetName("Bed");
    VCDravonItemAction* sleep = bed.AddAction("SleepAction", Vector(0.0f, 0.0f, 0.0f, 0.0f));
    ASSERT_NE(sleep, nullptr);
    DravonGoToDestination* destination = GetGoToDestinationVariable(blackboard, kBlackboardGoToDestination);
    destination->transform.LoadTranslation(4.0f, 5.0f, 6.0f);
    destination->item = &bed;
    destination->action = sleep;

    DravonGameEntity sniper;
    sniper.SetName("Sniper");
    DravonRememberedEntities* remembered = GetRememberedEnemiesVariable(blackboard);
    {
        // The entity dies at the end of this block, which leaves a remembered entry without an
        // entity. The expected lines contain nothing for it, so the dump has to skip such entries.
        auto gone = std::make_unique<DravonGameEntity>();
        gone->SetName("Gone");
        DravonRememberedEntity entry;
        entry.entity = gone.get();
        remembered->entries.Add(entry);
    }
    DravonRememberedEntity seen;
    seen.entity = &sniper;
    // The sniper itself was never placed here, so 7 8 9 in the output shows that the remembered
    // position is printed, not the entity's own.
    seen.position = Vector(7.0f, 8.0f, 9.0f, 1.0f);
    seen.rememberedAs = NameString("Shooter");
    remembered->entries.Add(seen);

    GetTextVariable(blackboard, "Mood")->Set("calm");
    agent.entity->AddTag(NameString("Hungry"));
    agent.entity->AddTag(NameString("Tired"));
    m_log.Clear();

    EXPECT_EQ(Step(agent), kBehaviourSuccess);
    // The order is fixed by the dump, not by how the test filled the blackboard: tags come last,
    // after the variables. "Never" has no value, yet still gets its line with an empty text.
    // Coordinates are printed with six decimals.
    const std::vector<std::string> expected = {
        "EPICDUMP: AttackTarget with name: Raider at 1.000000 2.000000 3.000000",
        "EPICDUMP: GoToDestination : 4.000000 5.000000 6.000000, to item : Bed with action: SleepAction",
        "EPICDUMP: Remember enemy with name: Sniper as: Shooter at: 7.000000 8.000000 9.000000",
        "EPICDUMP: Value of Mood is calm",
        "EPICDUMP: Value of Never is ",
        "EPICDUMP: Tag: Hungry",
        "EPICDUMP: Tag: Tired",
    };
    EXPECT_EQ(LinesStartingWith("EPICDUMP"), expected);
    for (const LogCapture::Line& line : m_log.Lines())
        EXPECT_EQ(line.severity, kLogDefault) << line.text;
}

// An empty list of remembered enemies writes no line at all, whereas a missing target and
// destination do. The final loop shows the side effect: looking a variable up for the dump creates
// it, including the enemies list that printed nothing.
TEST_F(ScriptDebugTasks, ADumpOfAnEmptyBlackboardSaysSoAndCreatesTheVariablesItRead)
{
    auto& task = MakeTask<BTTaskDravonEpicBlackboardDump>();
    SetNames(task, "DumpVariables", {"Mood"});
    Agent& agent = MakeAgent(task);
    EXPECT_EQ(Step(agent), kBehaviourSuccess);
    const std::vector<std::string> expected = {
        "EPICDUMP: No attack target set",
        "EPICDUMP: GoToDestination : 0.000000 0.000000 0.000000, to item : --NONE-- with action: --NONE--",
        "EPICDUMP: Value of Mood is ",
    };
    EXPECT_EQ(LinesStartingWith("EPICDUMP"), expected);
    for (const char* name : {"AttackTarget", "GoToDestination", "RememberedEnemies", "Mood"})
        EXPECT_NE(agent.Blackboard().FindVariable(name), nullptr) << name;
}
} // namespace
