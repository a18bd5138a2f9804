// The parameter component and the shelter controller against a real script
// host: a fixture script defines every method of their script classes and
// writes each call, with its arguments, into one transcript; components of
// the test write the events they hear into the same transcript, so that
// script calls and the events around them show in one order.
#include "game/config/DravonMainParams.h"
#include "game/entities/DravonGameEvents.h"
#include "game/entities/RecordingComponent.h"
#include "game/entities/components/DravonParamComponent.h"
#include "game/entities/components/DravonParamComponentEvents.h"
#include "game/entities/components/DravonShelterControllerComponent.h"
#include "game/flow/DelegateTestSupport.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/flow/DravonGameStateBase.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/flow/ScriptGlobal.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/DravonParameterEvents.h"
#include "game/items/RecordingParameterComponent.h"
#include "game/script/GameScriptPackage.h"
#include "game/shelter/DravonScene.h"
#include "game/ui/DravonUIScreenInGame.h"
#include "script/LuaWrapper.h"
#include "ui/UIElement.h"
#include "ui/UIProperties.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace parambridgetest
{
// Fills the three script classes with methods that write themselves and their arguments into
// calls. Whole numbers below 1e9 print without a decimal point, arrays as {a,b}, and the global
// theEntity as "entity"; the nil check there keeps a nil argument from matching an unset
// theEntity. select('#', ...) also counts trailing nils, so an argument passed as nil shows as
// "nil" and one not passed shows nothing. GetMaxLevel and GetParamStep look up the global Answer
// on each call, so a test changes the reply by defining Answer again.
constexpr const char* kParamScript = R"(
calls = {}
function Answer() return 0 end
local function describe(value)
  if type(value) == 'table' then
    local parts = {}
    for i = 1, #value do parts[#parts + 1] = tostring(value[i]) end
    return '{' .. table.concat(parts, ',') .. '}'
  end
  if value ~= nil and value == theEntity then return 'entity' end
  if type(value) == 'number' and value == math.floor(value) and math.abs(value) < 1e9 then
    return string.format('%d', value)
  end
  return tostring(value)
end
local function who(self)
  if self == parentParams then return 'parent ' end
  if self == childParams then return 'child ' end
  return ''
end
local methods = { 'OnAfterInit', 'StoreLevelParams', 'SolveParameterDependency', 'PerformLevelChangeReactions',
                  'TickParameters', 'IncreaseParamLevel', 'RewriteShelterParams', 'ReduceParamLevelWithoutKill',
                  'BlockDeath', 'CheckDeath' }
for _, class in ipairs({ 'DravonParamComponent', 'DravonShelterControllerComponent', 'CustomParams' }) do
  for _, method in ipairs(methods) do
    _G[class][method] = function(self, ...)
      local parts = { who(self) .. class .. '.' .. method }
      for i = 1, select('#', ...) do parts[#parts + 1] = describe((select(i, ...))) end
      calls[#calls + 1] = table.concat(parts, ' ')
    end
  end
  for _, method in ipairs({ 'GetMaxLevel', 'GetParamStep' }) do
    _G[class][method] = function(self, name)
      calls[#calls + 1] = class .. '.' .. method .. ' ' .. tostring(name)
      return Answer()
    end
  end
end
)";

// The transcript so far, ", "-separated; emptied.
std::string Transcript()
{
    // The 1 asks for one result, left on the Lua stack for ToString. If the query fails, the text
    // returned matches no expectation, so a broken host can't pass for an empty transcript.
    if (!g_luaWrapper.ExecuteString("return table.concat(calls, ', ')", 1))
        return "(no transcript)";
    // Copied before the Pop, because Lua may collect the string once it is off the stack.
    std::string text = g_luaWrapper.ToString(-1);
    g_luaWrapper.Pop(1);
    // This puts a new table into the global, so both the script and Record must fetch calls by
    // name each time and may not hold on to it.
    g_luaWrapper.ExecuteString("calls = {}");
    return text;
}

// Appends `line` to the script's transcript.
void Record(const std::string& line)
{
    // Appends through the raw Lua interface and leaves the stack as it was: getglobal and
    // pushstring add two values, rawseti takes the string, and the last pop removes the table.
    // That matters because listeners run in the middle of a dispatch, between script calls.
    lua_State* state = g_luaWrapper.GetState();
    lua_getglobal(state, "calls");
    lua_pushstring(state, line.c_str());
    // With the string on top, the table is at -2 for both the length and the store. Lua arrays
    // start at 1, so the new index is the length plus one: three entries so far put the line at 4.
    lua_rawseti(state, -2, static_cast<int>(lua_objlen(state, -2)) + 1);
    lua_pop(state, 1);
}

// A state whose in-game screen is a real one; it lives for the whole
// program, because the delegate keeps pointing at the current state.
class ScreenState : public DravonGameStateBase
{
public:
    ScreenState() : DravonGameStateBase("ParamBridgeGame") {}
    DravonUIScreenInGame* GetInGameScreen() const override { return &m_screen; }
    // Mutable because the getter is const but hands out a pointer through which the screen can be
    // changed.
    mutable DravonUIScreenInGame m_screen;
};

ScreenState& TheScreenState()
{
    // Built on first use and never deleted, so no destructor runs at program exit while the
    // delegate may still point here.
    static ScreenState* s_state = new ScreenState;
    return *s_state;
}

// Takes the text of the UI property it is bound to.
class TextProbe : public UIElement
{
public:
    bool AcceptsTextProperty() const override { return true; }
    void OnTextPropertyChanged(const unichar* text) override
    {
        // Cleared first, so the probe holds the last text delivered and not a sum of them; a null
        // text leaves it empty. Units of 0x80 and above become '?', one for each unit, which keeps
        // the result comparable with a plain string.
        m_text.clear();
        for (const unichar* c = text; c != nullptr && *c != 0; ++c)
            m_text += *c < 0x80 ? static_cast<char>(*c) : '?';
        ++m_deliveries;
    }
    std::string m_text;
    // Counts deliveries even when the text is unchanged or empty, so a test can tell "nothing was
    // sent" from "the same text was sent again".
    i32 m_deliveries = 0;
};

// Builds one influence for AddNightJob. The behaviour number matters for level influences: it
// comes back as the last argument of IncreaseParamLevel, as in "Defense -1 2" for a behaviour of
// 2.
DravonDwellerStateElementConfigParameterInfluence Influence(const char* name, float value, u32 behaviour = 0)
{
    DravonDwellerStateElementConfigParameterInfluence influence;
    influence.m_name.Set(name);
    influence.m_value = value;
    influence.m_levelChangeBehaviour = behaviour;
    return influence;
}

// Adds one job to the global parameters, which SetUp has emptied and TearDown puts back. The first
// list changes levels and is applied through the script; the second changes values on the entity
// itself. Both take the same type, so swapping them compiles and gives other results.
void AddNightJob(const char* name,
                 std::initializer_list<DravonDwellerStateElementConfigParameterInfluence> levels,
                 std::initializer_list<DravonDwellerStateElementConfigParameterInfluence> values)
{
    DynarraySafe<DravonNightJobEntry>& jobs = GetDravonMainParams().m_nightJobs;
    // Grow's result is the index of the new entry. The reference is good only until the job array
    // grows again, so it is not kept beyond this function.
    DravonNightJobEntry& job = jobs[jobs.Grow(1, true)];
    job.m_nightJobName.Set(name);
    for (const DravonDwellerStateElementConfigParameterInfluence& level : levels)
        job.m_levelInfluences.Add(level);
    for (const DravonDwellerStateElementConfigParameterInfluence& value : values)
        job.m_influences.Add(value);
}

// Gives each test a fresh script host and puts back the global parameters it may change. Entities
// made through MakeEntity live until TearDown, so a test can hold plain references to them.
class ParamComponentBridge : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(g_luaWrapper.Init());
        OpenGameScriptPackage(g_luaWrapper.GetState());
        // The classes must be registered before the fixture script runs: the script stores its
        // methods in _G[class], and indexing a class that doesn't exist yet would be a Lua error.
        for (const char* name : {"DravonParamComponent", "DravonShelterControllerComponent", "CustomParams"})
            g_luaWrapper.RegisterClass(name, "DravonComponent");
        ASSERT_TRUE(g_luaWrapper.ExecuteString(kParamScript));
        // Moved aside and then freed, so that a test sees just the jobs it adds and the guard sums
        // don't depend on the configuration in place.
        m_savedNightJobs = std::move(GetDravonMainParams().m_nightJobs);
        GetDravonMainParams().m_nightJobs.Free();
        m_savedInstantSleepLevel = GetDravonMainParams().m_instantSleepLevelTired;
        m_savedDebugSwitch = GetDravonMainParams().m_debugPrintShelterParams;
        GetDravonGameDelegate().SetScavengeForTesting(false);
        ClearGameSystemCalls();
    }
    void TearDown() override
    {
        // Entities go first and the script host last, so no component is left that could call into
        // a closed Lua state.
        m_entities.clear();
        DravonScene::StartNew();
        GetDravonMainParams().m_nightJobs = std::move(m_savedNightJobs);
        GetDravonMainParams().m_instantSleepLevelTired = m_savedInstantSleepLevel;
        GetDravonMainParams().m_debugPrintShelterParams = m_savedDebugSwitch;
        ClearGameSystemCalls();
        g_luaWrapper.Close();
    }

    DravonItemEntity& MakeEntity()
    {
        // The vector holds pointers, so the reference returned stays valid when later calls make
        // the vector grow; several tests keep two entities at once.
        m_entities.push_back(std::make_unique<DravonItemEntity>());
        return *m_entities.back();
    }
    // A parameter component made by its configuration, attached to `entity`.
    DravonComponent* Attach(DravonItemEntity& entity, DravonComponentConfig& config)
    {
        // The pointer returned is for comparing and for publishing to the script; nothing in the
        // fixture deletes it. Components hear an event in the order they were attached, and the
        // expected transcripts depend on that order.
        DravonComponent* component = config.CreateComponent(0);
        entity.AddComponent(component);
        return component;
    }
    // A component writing "<label>:<event>" into the script transcript.
    void Listen(DravonItemEntity& entity, const std::string& label, std::initializer_list<i32> events)
    {
        auto* listener = new RecordingComponent(m_unused, label, events);
        // The label is captured by value because the callback outlives this call. Event ids are
        // written as bare numbers, so expectations read "entity:196" for a sleep request or
        // "home:127" for a changed value.
        listener->m_onEvent = [label](DravonComponentHost&, i32 eventId, void*)
        { Record(label + ":" + std::to_string(eventId)); };
        entity.AddComponent(listener);
    }

    // Both configurations keep their default, empty script class name, so their components call
    // the class of their own name. A test that needs another class makes its own configuration.
    DravonParamComponentConfig m_paramConfig;
    DravonShelterControllerComponentConfig m_shelterConfig;
    std::vector<std::unique_ptr<DravonItemEntity>> m_entities;
    // RecordingComponent wants a log of its own; the tests read the Lua transcript instead, since
    // two separate logs could not show the order between script calls and events.
    std::vector<std::string> m_unused;
    // Values of the process-wide parameters from before the test, held from SetUp to TearDown.
    DynarraySafe<DravonNightJobEntry> m_savedNightJobs;
    i32 m_savedInstantSleepLevel = 0;
    bool m_savedDebugSwitch = false;
};
} // namespace parambridgetest

using namespace parambridgetest;

// Three components on one entity: two with the default name and one parameter component renamed to
// CustomParams. One event reaches all three, which shows that the first to handle it doesn't stop
// the others, and that each calls its own script class in the order of attachment.
TEST_F(ParamComponentBridge, AnEmptyScriptClassNameCallsTheClassOfTheComponentsOwnName)
{
    DravonParamComponentConfig custom;
    custom.SetLuaClassName("CustomParams");
    DravonItemEntity& entity = MakeEntity();
    DravonComponent* plain = Attach(entity, m_paramConfig);
    DravonComponent* shelter = Attach(entity, m_shelterConfig);
    Attach(entity, custom);
    EXPECT_STREQ(plain->GetLuaClassName(), "DravonParamComponent");
    EXPECT_STREQ(shelter->GetLuaClassName(), "DravonShelterControllerComponent");
    EXPECT_EQ(entity.FindComponentByClassName(NameString("DravonParamComponent"), false), plain);
    EXPECT_EQ(entity.FindComponentByClassName(NameString("DravonShelterControllerComponent"), false),
              shelter);

    entity.SendGameEvent(DRAVON_EVENT_CHECKDEATHFROMPARAMS, nullptr, true);
    EXPECT_EQ(Transcript(), "DravonParamComponent.CheckDeath, DravonShelterControllerComponent.CheckDeath, "
                            "CustomParams.CheckDeath");
}

TEST_F(ParamComponentBridge, EachEventCallsItsMethodWithItsArgumentsConverted)
{
    DravonItemEntity& entity = MakeEntity();
    Attach(entity, m_paramConfig);
    DravonItemEntity& other = MakeEntity();
    // Publishes the second entity under the name that describe() compares with. "entity" in the
    // transcript therefore means that the script received this very object and not just some
    // object.
    ASSERT_TRUE(SetScriptGlobal(&other, other.GetLuaClassName(), "theEntity"));
    DynarraySafe<NameString> locked;
    locked.Add(NameString("Hungry"));
    locked.Add(NameString("Sick"));

    struct Case
    {
        const char* name;
        i32 eventId;
        std::function<void(i32)> send;
        const char* expected;
    };
    // Takes the payload by value and passes its address as the event's untyped data. The copy
    // lives until the send returns, which is enough because the script call is finished by then.
    auto send = [&entity](i32 eventId, auto payload) { entity.SendGameEvent(eventId, &payload, true); };
    // Float steps lose their fraction toward zero: 1.9 gives 1, -0.5 gives 0 and -1.9 gives -1,
    // where rounding down would give -1 and -2. A step of 1e20 doesn't fit an i32 and is held at
    // 2147483647. The entity is cast to DravonGameEntity* before it becomes untyped data, because
    // a base pointer can differ in address from the derived one. An entity that is null still
    // reaches the script as an explicit nil.
    const Case cases[] = {
        {"step 1.9", DRAVON_EVENT_INCREASEPARAMETERLEVEL,
         [&](i32 id) {
             send(id, DravonParameterLevelStep{NameString("Tired"), 1.9f, 2});
         },
         "DravonParamComponent.IncreaseParamLevel Tired 1 2"},
        {"step -0.5", DRAVON_EVENT_INCREASEPARAMETERLEVEL,
         [&](i32 id) {
             send(id, DravonParameterLevelStep{NameString("Tired"), -0.5f, 0});
         },
         "DravonParamComponent.IncreaseParamLevel Tired 0 0"},
        {"step -1.9", DRAVON_EVENT_INCREASEPARAMETERLEVEL,
         [&](i32 id) {
             send(id, DravonParameterLevelStep{NameString("Sick"), -1.9f, 1});
         },
         "DravonParamComponent.IncreaseParamLevel Sick -1 1"},
        {"step beyond the range", DRAVON_EVENT_INCREASEPARAMETERLEVEL,
         [&](i32 id) {
             send(id, DravonParameterLevelStep{NameString("Sick"), 1e20f, 0});
         },
         "DravonParamComponent.IncreaseParamLevel Sick 2147483647 0"},
        {"reduce", DRAVON_EVENT_REDUCEPARAMLEVEL,
         [&](i32 id) {
             send(id, DravonParameterLevelReduction{NameString("Wounded"), 2});
         },
         "DravonParamComponent.ReduceParamLevelWithoutKill Wounded 2"},
        {"tick with locked names", DRAVON_EVENT_TICKPARAMETERS,
         [&](i32 id) {
             send(id, DravonTickParametersRequest{true, &locked});
         },
         "DravonParamComponent.TickParameters true {Hungry,Sick}"},
        {"tick with none locked", DRAVON_EVENT_TICKPARAMETERS,
         [&](i32 id)
         {
             // The request holds just a pointer to this array, so the array has to live until the
             // send on the next line returns.
             DynarraySafe<NameString> none;
             send(id, DravonTickParametersRequest{false, &none});
         },
         "DravonParamComponent.TickParameters false {}"},
        {"rewrite", DRAVON_EVENT_REWRITESHELTERPARAMS,
         [&](i32 id) { entity.SendGameEvent(id, static_cast<DravonGameEntity*>(&other), true); },
         "DravonParamComponent.RewriteShelterParams entity"},
        {"rewrite without an entity", DRAVON_EVENT_REWRITESHELTERPARAMS,
         [&](i32 id) { entity.SendGameEvent(id, nullptr, true); },
         "DravonParamComponent.RewriteShelterParams nil"},
        {"block death", DRAVON_EVENT_BLOCKDEATHFROMPARAMS, [&](i32 id) { send(id, true); },
         "DravonParamComponent.BlockDeath true"},
        {"check death", DRAVON_EVENT_CHECKDEATHFROMPARAMS,
         [&](i32 id) { entity.SendGameEvent(id, nullptr, true); }, "DravonParamComponent.CheckDeath"},
        {"not one of its events", DRAVON_EVENT_PARAMETERVALUECHANGED,
         [&](i32 id) {
             // A changed value means something to the shelter controller but not to the plain
             // parameter component, so no script call is expected here.
             send(id, DravonParameterValueChange{NameString("Heat"), 1.0f, 0});
         },
         ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Compared after the send: each bridge call must take its arguments and results off the
        // Lua stack again, or the stack would grow with each event until it overflows.
        const i32 top = g_luaWrapper.GetTop();
        c.send(c.eventId);
        EXPECT_EQ(Transcript(), c.expected);
        EXPECT_EQ(g_luaWrapper.GetTop(), top);
    }
}

// The flag puts StoreLevelParams before the solve and PerformLevelChangeReactions after it, so
// that the reactions can compare old levels with new ones. The tired level is looked at last, and
// the sleep request follows the script calls in the transcript.
TEST_F(ParamComponentBridge, ADependencySolveCallsTheLevelMethodsOnlyWithItsFlagAndSendsTheTiredToSleep)
{
    // The threshold itself counts: level 2 stays awake, while 3 and 4 send the request.
    GetDravonMainParams().m_instantSleepLevelTired = 3;
    DravonItemEntity& entity = MakeEntity();
    Attach(entity, m_paramConfig);
    Listen(entity, "entity", {DRAVON_EVENT_REQUEST_SLEEP});

    struct Case
    {
        bool flag;
        i32 tiredLevel; // -1: no "Tired" parameter
        const char* expected;
    };
    // All cases run on one entity, so those without a "Tired" parameter must come first; once a
    // later case has made it, it stays.
    const Case cases[] = {
        {false, -1, "DravonParamComponent.SolveParameterDependency"},
        {true, -1,
         "DravonParamComponent.StoreLevelParams, DravonParamComponent.SolveParameterDependency, "
         "DravonParamComponent.PerformLevelChangeReactions"},
        {false, 2, "DravonParamComponent.SolveParameterDependency"},
        {false, 3, "DravonParamComponent.SolveParameterDependency, entity:196"},
        {true, 4,
         "DravonParamComponent.StoreLevelParams, DravonParamComponent.SolveParameterDependency, "
         "DravonParamComponent.PerformLevelChangeReactions, entity:196"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.flag) + " tired " + std::to_string(c.tiredLevel));
        // The true makes the parameter if it is absent, so the index can be used without a check.
        if (c.tiredLevel >= 0)
            entity.GetParameters()[entity.FindParameterIndex(NameString("Tired"), true)].m_level =
                c.tiredLevel;
        // A copy, because the cases are const and the event takes a pointer to data that may be
        // changed.
        bool flag = c.flag;
        entity.SendGameEvent(DRAVON_EVENT_SOLVEPARAMETERDEPENDENCY, &flag, true);
        EXPECT_EQ(Transcript(), c.expected);
    }
    // Back from scavenging, a tired character stays up.
    entity.AddTag(NameString("BackFromScavenge"));
    // "Tired" is still at 4 from the last case, above the threshold of 3, so the tag alone
    // explains why no sleep request follows.
    bool flag = false;
    entity.SendGameEvent(DRAVON_EVENT_SOLVEPARAMETERDEPENDENCY, &flag, true);
    EXPECT_EQ(Transcript(), "DravonParamComponent.SolveParameterDependency");
}

TEST_F(ParamComponentBridge, ANumberAnswerIsTakenOnlyFromACallThatGaveANumber)
{
    DravonItemEntity& entity = MakeEntity();
    Attach(entity, m_paramConfig);
    struct Case
    {
        const char* answer; // the body of Answer()
        i32 expected;
    };
    // Numbers are cut toward zero and held in range: 3.99 gives 3, -2.5 gives -2 and 1e12 gives
    // INT_MAX. A script error, nil, no result at all and 0/0, which is not a number, give 0. So
    // does the string '7', although Lua itself would convert it. Of two results the first is
    // taken: "return 2, 9" gives 2.
    const Case cases[] = {
        {"return 3.99", 3},      {"return -2.5", -2}, {"return 4", 4},   {"return 1e12", INT_MAX},
        {"error('no rule')", 0}, {"return '7'", 0},   {"return nil", 0}, {"return", 0},
        {"return 0/0", 0},       {"return 2, 9", 2},
    };
    // Both questions share one payload type and one conversion, so the same answers must hold for
    // each; just the method name in the transcript differs.
    for (const i32 eventId : {DRAVON_EVENT_GET_MAX_LEVEL, DRAVON_EVENT_GET_PARAM_STEP})
    {
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::to_string(eventId) + ": " + c.answer);
            // Replaces the global Answer. The fixture's methods return whatever it returns,
            // including nothing, or let its error pass through to the host.
            ASSERT_TRUE(
                g_luaWrapper.ExecuteString((std::string("function Answer() ") + c.answer + " end").c_str()));
            const i32 top = g_luaWrapper.GetTop();
            DravonParameterLevelQuery query{NameString("Hungry"), 0};
            entity.SendGameEvent(eventId, &query, true);
            EXPECT_EQ(query.Answer, c.expected);
            EXPECT_EQ(g_luaWrapper.GetTop(), top);
            EXPECT_EQ(Transcript(),
                      std::string("DravonParamComponent.") +
                          (eventId == DRAVON_EVENT_GET_MAX_LEVEL ? "GetMaxLevel" : "GetParamStep") +
                          " Hungry");
        }
    }
    // A class without the method: the host reports it and the preset stays.
    ASSERT_TRUE(g_luaWrapper.ExecuteString("DravonParamComponent.GetMaxLevel = nil"));
    const i32 top = g_luaWrapper.GetTop();
    DravonParameterLevelQuery query{NameString("Hungry"), 0};
    entity.SendGameEvent(DRAVON_EVENT_GET_MAX_LEVEL, &query, true);
    EXPECT_EQ(query.Answer, 0);
    EXPECT_EQ(g_luaWrapper.GetTop(), top);
}

// The parent's script runs first, then the parent and its child are told to sync. Next the event
// itself goes down to the child, whose component runs its own script and syncs its own host. The
// child therefore hears 28 twice, once from above and once from itself.
TEST_F(ParamComponentBridge, AfterInitSyncsTheDeliveringHostAndItsChildrenAfterTheScript)
{
    DravonItemEntity& parent = MakeEntity();
    DravonItemEntity& child = MakeEntity();
    parent.AddChildHost(&child);
    DravonComponent* parentParams = Attach(parent, m_paramConfig);
    DravonComponent* childParams = Attach(child, m_paramConfig);
    // Both components have the same script class, so they are published under two names; who()
    // compares self with these and writes "parent" or "child" in front.
    ASSERT_TRUE(SetScriptGlobal(parentParams, parentParams->GetLuaClassName(), "parentParams"));
    ASSERT_TRUE(SetScriptGlobal(childParams, childParams->GetLuaClassName(), "childParams"));
    Listen(parent, "parent", {DRAVON_EVENT_SYNCTOOWNERSTATEPARAMS});
    Listen(child, "child", {DRAVON_EVENT_SYNCTOOWNERSTATEPARAMS});

    parent.SendGameEvent(DRAVON_EVENT_ONAFTERINIT, nullptr, true);
    EXPECT_EQ(Transcript(), "parent DravonParamComponent.OnAfterInit, parent:28, child:28, "
                            "child DravonParamComponent.OnAfterInit, child:28");
    // Unlinked by hand so that neither entity is destroyed while the other still has it as parent
    // or child.
    parent.RemoveChildHost(&child);
}

TEST_F(ParamComponentBridge, OnlyAChangeOfHeatRefreshesTheTemperatureAndTheBridgeStillRuns)
{
    // Makes the state with the real screen the current one for this scope, because the refresh
    // goes through the current state's in-game screen.
    const delegatetest::ScopedCurrentState current(&TheScreenState());
    DravonItemEntity& home = MakeEntity();
    Attach(home, m_shelterConfig);
    // Drops whatever attaching the controller may have logged, so the counts below belong to the
    // two events.
    ClearGameSystemCalls();

    DravonParameterValueChange other{NameString("Hygiene"), 3.0f, kDravonNoParameterLevel};
    home.SendGameEvent(DRAVON_EVENT_PARAMETERVALUECHANGED, &other, true);
    EXPECT_EQ(GetGameSystemCalls().Size(), 0);
    DravonParameterValueChange heat{NameString("Heat"), 12.0f, kDravonNoParameterLevel};
    home.SendGameEvent(DRAVON_EVENT_PARAMETERVALUECHANGED, &heat, true);
    ASSERT_EQ(GetGameSystemCalls().Size(), 1);
    EXPECT_STREQ(GetGameSystemCalls()[0], "DravonUIScreenInGame::UpdateTemperature");
    // The change of a value is handled in C++ alone: neither event reaches a script method.
    EXPECT_EQ(Transcript(), "");

    // The parameter events reach the bridge under the controller's class.
    DravonParameterLevelQuery query{NameString("Heat"), 0};
    ASSERT_TRUE(g_luaWrapper.ExecuteString("function Answer() return 4 end"));
    home.SendGameEvent(DRAVON_EVENT_GET_MAX_LEVEL, &query, true);
    EXPECT_EQ(query.Answer, 4);
    EXPECT_EQ(Transcript(), "DravonShelterControllerComponent.GetMaxLevel Heat");
}

TEST_F(ParamComponentBridge, TheDebugTextListsTheShelterParametersOnlyWithTheSwitch)
{
    static const NameString kProperty("Debug_ShelterParams");
    TextProbe probe;
    // The probe stands in for a text element on screen and receives whatever is written to the
    // property.
    GetUIProperties().Bind(kProperty, &probe);
    DravonItemEntity& home = MakeEntity();
    Attach(home, m_shelterConfig);
    home.SetParameterValue(NameString("Defense"), 40.0f, 2);
    // Given a value but absent from the expected text: the list has a fixed choice of names and
    // doesn't show everything the home holds.
    home.SetParameterValue(NameString("Morale"), 7.0f, 1);
    home.SetParameterValue(NameString("Heat"), 12.345f, -1);
    home.SetParameterValue(NameString("Hygiene"), 0.5f, 0);
    // Taken after binding and set-up, so that a delivery caused by those doesn't count against the
    // check with the switch off.
    const i32 deliveries = probe.m_deliveries;

    GetDravonMainParams().m_debugPrintShelterParams = false;
    home.SendGameEvent(DRAVON_EVENT_UPDATE, nullptr, true);
    EXPECT_EQ(probe.m_deliveries, deliveries);

    GetDravonMainParams().m_debugPrintShelterParams = true;
    home.SendGameEvent(DRAVON_EVENT_UPDATE, nullptr, true);
    // Values have two decimals and the level follows in brackets, negative ones included. 12.345
    // shows as 12.35 because the nearest float lies slightly above it.
    EXPECT_EQ(probe.m_text, "Defense: 40.00 [2]\nHeat: 12.35 [-1]\nHygiene: 0.50 [0]\n");
    EXPECT_EQ(Transcript(), "");
    // The property is global, so its text is emptied rather than left for later tests.
    GetUIProperties().SetText(kProperty, "");
}

// Defense starts at 100; the guard takes back 10 x 1.0 and the weapon guard 10 x 0.5, leaving 85.
// Heat loses 2 x 0.5 and ends at -1. The sleeper's job would take 100 but isn't a guard's, and the
// dweller without an answer takes nothing.
TEST_F(ParamComponentBridge, TheGuardResetTakesBackEachGuardsInfluencesScaledByItsMultiplier)
{
    // Written by hand in other cases than the job table's.
    AddNightJob("guard", {Influence("Defense", 1.0f, 2)}, {Influence("Defense", 10.0f)});
    AddNightJob("WEAPONGUARD", {}, {Influence("Defense", 10.0f), Influence("Heat", 2.0f)});
    AddNightJob("Sleep", {}, {Influence("Defense", 100.0f)});

    DravonScene& scene = DravonScene::StartNew();
    struct Dweller
    {
        i32 job; // -1: no answer
        float multiplier;
    };
    for (const Dweller d : {Dweller{DravonItemEntity::kNightJobGuard, 1.0f},
                            Dweller{DravonItemEntity::kNightJobWeaponGuard, 0.5f},
                            Dweller{DravonItemEntity::kNightJobSleep, 1.0f}, Dweller{-1, 1.0f}})
    {
        DravonItemEntity& dweller = MakeEntity();
        // Answers the controller's questions about the dweller's night job and guard multiplier,
        // so no real dweller set-up is needed.
        auto* answers = new RecordingParameterComponent();
        answers->m_nightJob = d.job;
        answers->m_guardMultiplier = d.multiplier;
        dweller.AddComponent(answers);
        scene.AddDweller(&dweller);
    }
    DravonItemEntity& home = MakeEntity();
    Attach(home, m_shelterConfig);
    Listen(home, "home", {DRAVON_EVENT_PARAMETERVALUECHANGED});
    home.SetParameterValue(NameString("Defense"), 100.0f);
    // Throws away what setting the starting Defense wrote, so the transcript below begins with the
    // reset.
    Transcript();

    home.SendGameEvent(DRAVON_EVENT_RESET_SHELTER_STATES_PARAMS, nullptr, true);
    EXPECT_FLOAT_EQ(home.GetParameterValue(NameString("Defense")), 85.0f);
    // Absent before, it reads as 0 and is made by the write.
    EXPECT_FLOAT_EQ(home.GetParameterValue(NameString("Heat")), -1.0f);
    // The guard's level influence of 1 is taken back as -1 with its behaviour of 2, before the
    // values. The three value writes, two for Defense and one for Heat, each send 127 and are
    // followed by their own solve; the level change has a solve too.
    EXPECT_EQ(Transcript(), "DravonShelterControllerComponent.IncreaseParamLevel Defense -1 2, "
                            "DravonShelterControllerComponent.SolveParameterDependency, "
                            "home:127, DravonShelterControllerComponent.SolveParameterDependency, "
                            "home:127, DravonShelterControllerComponent.SolveParameterDependency, "
                            "home:127, DravonShelterControllerComponent.SolveParameterDependency");
}
