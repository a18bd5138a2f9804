// The walking-link evaluators through the real script host: small Lua
// classes derived from "VCDravonWalkingLinkEvaluator" that write what they
// hear into a transcript and answer what the test tells them; the world
// object that makes, attaches and releases them; and the edge evaluator that
// asks them for a link.
#include "game/entities/DravonGameEntity.h"
#include "game/flow/ScriptGlobal.h"
#include "game/movement/Dravon.h"
#include "game/movement/DravonNewMovementComponentEdgeEvaluator.h"
#include "game/movement/VCDravonWalkingLinkEvaluator.h"
#include "game/script/GameScriptPackage.h"
#include "game/shelter/DravonScene.h"
#include "script/LuaScriptCalls.h"
#include "script/LuaWrapper.h"
#include "script/ScriptCallInterface.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace linkevaluatortest
{
// The class tables must be registered before this runs, since it adds methods to them. theWalker
// and theAction may be set later because describe looks them up when called; comparing with them
// works only if the host gives the same object the same Lua value. Arguments are written with
// their type, so a flag shows as "boolean true", and select('#', ...) counts even nil arguments.
constexpr const char* kEvaluatorScript = R"(
heard = {}
answer = true
local function describe(value)
  if value == nil then return 'nil' end
  if value == theWalker then return 'walker' end
  if value == theAction then return 'action' end
  return type(value) .. ' ' .. tostring(value)
end
local function hear(line) heard[#heard + 1] = line end

function EvalRecorder:Init(...) hear('Init ' .. select('#', ...)) end
function EvalRecorder:Evaluate(walker, forwards)
  hear('Evaluate ' .. describe(walker) .. ' ' .. describe(forwards))
  return answer
end
function EvalRecorder:ShouldPerformPendingAction(action)
  hear('ShouldPerformPendingAction ' .. describe(action))
  return answer
end

-- The gates scripts attach to the links into a node: each answers its
-- entry of gateAnswers.
gateAnswers = { EvalGateA = true, EvalGateB = true }
function EvalGateA:Evaluate(walker, forwards) return gateAnswers.EvalGateA end
function EvalGateB:Evaluate(walker, forwards) return gateAnswers.EvalGateB end

-- Would let everyone through, but is no evaluator class.
function EvalStranger:Evaluate(walker, forwards) return true end

-- Reaches for what the sandbox keeps from every script.
brokenCalls = 0
function EvalBroken:Evaluate(walker, forwards)
  brokenCalls = brokenCalls + 1
  os.execute('true')
  return true
end
)";

// Opens a real script host for each test, with two entities that scripts know by name and a bare
// world object. Tests set the global `answer`, call an evaluator and read the transcript to see
// both what reached the script and what came back.
class LinkEvaluators : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Failures are remembered per class name beyond the life of a single evaluator. Without
        // forgetting them, a name that failed in one test would stay silent in the next, and the
        // counts of log lines would depend on test order.
        VCDravonWalkingLinkEvaluator::ForgetScriptFailures();
        m_previousCalls = ScriptCallInterface::GetInstalled();
        ScriptCallInterface::Install(&GetLuaScriptCalls());
        ASSERT_TRUE(g_luaWrapper.Init());
        OpenGameScriptPackage(g_luaWrapper.GetState());
        // Registered with the evaluator class as their base, which is what lets them be accepted
        // as evaluators. EvalStranger gets no base and is refused for that reason, although it has
        // a fitting Evaluate.
        for (const char* name : {"EvalRecorder", "EvalGateA", "EvalGateB", "EvalBroken"})
            g_luaWrapper.RegisterClass(name, VCDravonWalkingLinkEvaluator::kRTTIClassName);
        g_luaWrapper.RegisterClass("EvalStranger", nullptr);
        ASSERT_TRUE(g_luaWrapper.ExecuteString(kEvaluatorScript));
        m_walker = std::make_unique<DravonGameEntity>();
        ASSERT_TRUE(SetScriptGlobal(m_walker.get(), m_walker->GetLuaClassName(), "theWalker"));
        m_action = std::make_unique<DravonGameEntity>();
        ASSERT_TRUE(SetScriptGlobal(m_action.get(), m_action->GetLuaClassName(), "theAction"));
        m_world = std::make_unique<Dravon>();
    }

    void TearDown() override
    {
        // Evaluators are released while the host that knows them is open.
        m_world.reset();
        // Replaces the running scene and with it the world of tests that attached evaluators
        // there, so those are released before the host closes as well.
        DravonScene::StartNew();
        m_walker.reset();
        m_action.reset();
        g_luaWrapper.Close();
        ScriptCallInterface::Install(m_previousCalls);
        VCDravonWalkingLinkEvaluator::ForgetScriptFailures();
    }

    // What the scripts heard so far, ", "-separated; emptied.
    static std::string Heard()
    {
        // Reading the transcript also empties it, so a test sees only what was heard since the
        // last call. A bare call to Heard() is used to drop entries that do not matter, such as
        // the Init line.
        if (!g_luaWrapper.ExecuteString("return table.concat(heard, ', ')", 1))
            return "(no transcript)";
        std::string text = g_luaWrapper.ToString(-1);
        g_luaWrapper.Pop(1);
        g_luaWrapper.ExecuteString("heard = {}");
        return text;
    }

    static i32 LuaInteger(const char* expression)
    {
        // Failure gives -1, which cannot be mistaken for a counter's value.
        if (!g_luaWrapper.ExecuteString((std::string("return ") + expression).c_str(), 1))
            return -1;
        const i32 value = static_cast<i32>(g_luaWrapper.ToNumber(-1));
        g_luaWrapper.Pop(1);
        return value;
    }

    std::unique_ptr<Dravon> m_world;
    std::unique_ptr<DravonGameEntity> m_walker;
    std::unique_ptr<DravonGameEntity> m_action;

private:
    ScriptCallInterface* m_previousCalls = nullptr;
};

// Init runs while the evaluator is being created, before any link asks it something, and gets no
// arguments. The world lists the evaluator as its own.
TEST_F(LinkEvaluators, InitRunsOnceAtConstructionWithoutArguments)
{
    VCDravonWalkingLinkEvaluator* evaluator = m_world->CreateLinkEvaluator(NameString("EvalRecorder"));
    ASSERT_NE(evaluator, nullptr);
    EXPECT_EQ(Heard(), "Init 0");
    EXPECT_STREQ(evaluator->GetLuaClassName(), "EvalRecorder");
    ASSERT_EQ(m_world->OwnedEvaluators.Size(), 1);
    EXPECT_EQ(m_world->OwnedEvaluators[0].Get(), evaluator);

    // A walk link without a script makes none.
    EXPECT_EQ(m_world->CreateLinkEvaluator(NameString()), nullptr);
    EXPECT_EQ(m_world->OwnedEvaluators.Size(), 1);
    EXPECT_EQ(Heard(), "");
}

// The answer follows Lua's idea of truth: only nil and false refuse, so 0 and the text 'no' both
// let the walker pass. A script that forgets to return anything refuses.
TEST_F(LinkEvaluators, EvaluateHandsOnTheWalkerAndTheFlagAndReadsTheAnswerAsABoolean)
{
    VCDravonWalkingLinkEvaluator* evaluator = m_world->CreateLinkEvaluator(NameString("EvalRecorder"));
    ASSERT_NE(evaluator, nullptr);
    Heard();
    struct Case
    {
        const char* what;
        bool withWalker;
        bool flag;
        const char* answer;
        bool expected;
        const char* heard;
    };
    const Case cases[] = {
        {"a walker, forwards", true, true, "true", true, "Evaluate walker boolean true"},
        {"a walker, while walking", true, false, "true", true, "Evaluate walker boolean false"},
        {"nobody is nil", false, true, "true", true, "Evaluate nil boolean true"},
        {"false refuses", true, true, "false", false, "Evaluate walker boolean true"},
        {"no answer refuses", true, true, "nil", false, "Evaluate walker boolean true"},
        {"a number is true, zero too", true, true, "0", true, "Evaluate walker boolean true"},
        {"text is true", true, true, "'no'", true, "Evaluate walker boolean true"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(g_luaWrapper.ExecuteString((std::string("answer = ") + c.answer).c_str()));
        // The stack height is taken before the call, so a result or argument left behind shows up
        // at once instead of piling up over many link checks.
        const i32 top = g_luaWrapper.GetTop();
        EXPECT_EQ(evaluator->Evaluate(c.withWalker ? m_walker.get() : nullptr, c.flag), c.expected);
        EXPECT_EQ(g_luaWrapper.GetTop(), top) << "the stack is left as found";
        EXPECT_EQ(Heard(), c.heard);
    }

    ASSERT_TRUE(g_luaWrapper.ExecuteString("answer = false"));
    EXPECT_FALSE(evaluator->ShouldPerformPendingAction(m_action.get()));
    ASSERT_TRUE(g_luaWrapper.ExecuteString("answer = true"));
    EXPECT_TRUE(evaluator->ShouldPerformPendingAction(m_action.get()));
    // A null action reaches the script as nil and the script is still asked; the C++ side does not
    // decide for it.
    EXPECT_TRUE(evaluator->ShouldPerformPendingAction(nullptr));
    EXPECT_EQ(Heard(), "ShouldPerformPendingAction action, ShouldPerformPendingAction action, "
                       "ShouldPerformPendingAction nil");
}

TEST_F(LinkEvaluators, AnEmptyNameIsTheBaseClassWhichAnswersNoWithoutAWarning)
{
    LogCapture log;
    // Made without a world, so nothing else releases it and the test does so itself at the end.
    // For an evaluator DestroyFromScript deletes the object, unlike for a grid cell.
    auto* bare = new VCDravonWalkingLinkEvaluator(NameString());
    EXPECT_STREQ(bare->GetLuaClassName(), "VCDravonWalkingLinkEvaluator");
    EXPECT_FALSE(bare->Evaluate(m_walker.get(), true)) << "the base class has no Evaluate";
    EXPECT_FALSE(bare->ShouldPerformPendingAction(m_action.get()));
    EXPECT_FALSE(log.Contains("VCDravonWalkingLinkEvaluator")) << log.All();
    bare->DestroyFromScript();
}

// The name is checked when the evaluator is made: EvalNoSuchDoor below is only created, not asked,
// and is still warned about. An evaluator is returned all the same, so its links have something
// that refuses them instead of standing open.
TEST_F(LinkEvaluators, AMissingClassIsWarnedAboutOncePerNameAndItsLinksStayRefused)
{
    LogCapture log;
    VCDravonWalkingLinkEvaluator* first = m_world->CreateLinkEvaluator(NameString("EvalNoSuchGate"));
    VCDravonWalkingLinkEvaluator* second = m_world->CreateLinkEvaluator(NameString("EvalNoSuchGate"));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    const i32 top = g_luaWrapper.GetTop();
    // Nine calls over two evaluators and both methods add no further log line and leave nothing on
    // the stack.
    for (i32 i = 0; i < 3; ++i)
    {
        EXPECT_FALSE(first->Evaluate(m_walker.get(), true));
        EXPECT_FALSE(second->Evaluate(m_walker.get(), false));
        EXPECT_FALSE(first->ShouldPerformPendingAction(m_action.get()));
    }
    EXPECT_EQ(g_luaWrapper.GetTop(), top);
    EXPECT_EQ(log.Count("EvalNoSuchGate"), 1) << log.All();
    EXPECT_TRUE(log.Contains("[WARNING] [VCDravonWalkingLinkEvaluator]")) << log.All();

    // Another missing name is another warning; a known class none.
    m_world->CreateLinkEvaluator(NameString("EvalNoSuchDoor"));
    m_world->CreateLinkEvaluator(NameString("EvalGateA"))->Evaluate(m_walker.get(), true);
    EXPECT_EQ(log.Count("EvalNoSuchDoor"), 1) << log.All();
    // The total of 2 is one line for each missing name; the known class EvalGateA adds none.
    EXPECT_EQ(log.Count("[WARNING]"), 2) << log.All();
}

// Being a registered class is not enough; it has to derive from the evaluator class. EvalStranger
// would answer true if it were called, so the refusals show that its method is not reached.
TEST_F(LinkEvaluators, AClassOfAnotherFamilyIsRefusedAsAMissingOne)
{
    LogCapture log;
    // A script class outside the evaluators, and an engine class whose bound
    // methods would read the evaluator as a game entity.
    for (const char* name : {"EvalStranger", "DravonGameEntity"})
    {
        SCOPED_TRACE(name);
        VCDravonWalkingLinkEvaluator* evaluator = m_world->CreateLinkEvaluator(NameString(name));
        ASSERT_NE(evaluator, nullptr);
        const i32 top = g_luaWrapper.GetTop();
        EXPECT_FALSE(evaluator->Evaluate(m_walker.get(), true));
        EXPECT_FALSE(evaluator->ShouldPerformPendingAction(m_action.get()));
        EXPECT_EQ(g_luaWrapper.GetTop(), top);
        EXPECT_EQ(log.Count(std::string("\"") + name + "\" does not derive from"), 1) << log.All();
    }
}

// The failure is remembered for the class, not for the object: the third call comes from a new
// evaluator of the same class and does not reach the script either.
TEST_F(LinkEvaluators, AScriptThatFailsIsLoggedOnceRefusesAndIsNotCalledAgain)
{
    LogCapture log;
    VCDravonWalkingLinkEvaluator* broken = m_world->CreateLinkEvaluator(NameString("EvalBroken"));
    ASSERT_NE(broken, nullptr);
    const i32 top = g_luaWrapper.GetTop();
    EXPECT_FALSE(broken->Evaluate(m_walker.get(), true)) << "the sandbox has no os.execute";
    EXPECT_FALSE(broken->Evaluate(m_walker.get(), true));
    EXPECT_FALSE(m_world->CreateLinkEvaluator(NameString("EvalBroken"))->Evaluate(m_walker.get(), true));
    EXPECT_EQ(g_luaWrapper.GetTop(), top);
    // The script raises its counter before the line that fails, so this counts the calls that
    // entered the function: one, although Evaluate was asked three times.
    EXPECT_EQ(LuaInteger("brokenCalls"), 1);
    EXPECT_EQ(log.Count("\"Evaluate\" of script class \"EvalBroken\" failed"), 1) << log.All();
}

// Covers release in mixed states: one evaluator that scripts have already used, one that was
// deleted from the script side and is now a null entry in the world's list, and one only created.
// A second release finds an empty list and does nothing.
TEST_F(LinkEvaluators, ReleasingFreesEveryLiveEvaluatorOnceAndForgetsThem)
{
    const SafePointer<VCDravonWalkingLinkEvaluator> a = m_world->CreateLinkEvaluator(NameString("EvalGateA"));
    const SafePointer<VCDravonWalkingLinkEvaluator> b = m_world->CreateLinkEvaluator(NameString("EvalGateB"));
    const SafePointer<VCDravonWalkingLinkEvaluator> c =
        m_world->CreateLinkEvaluator(NameString("EvalRecorder"));
    ASSERT_TRUE(a && b && c);
    // Scripts know the evaluators; one is released from their side first.
    EXPECT_TRUE(a->Evaluate(m_walker.get(), true));
    b->DestroyFromScript();
    ASSERT_FALSE(b);

    m_world->ReleaseLinkEvaluators();
    EXPECT_FALSE(a);
    EXPECT_FALSE(c);
    EXPECT_TRUE(m_world->OwnedEvaluators.IsEmpty());
    m_world->ReleaseLinkEvaluators();

    // The host forgot their values: a new evaluator, maybe at a released
    // one's address, is a fresh object of its own class.
    VCDravonWalkingLinkEvaluator* fresh = m_world->CreateLinkEvaluator(NameString("EvalRecorder"));
    ASSERT_NE(fresh, nullptr);
    // One Init comes from the third evaluator above and one from the fresh one. If the host still
    // tied the old value to a reused address, the new object could turn up as an EvalGateA or
    // without its Init.
    EXPECT_EQ(Heard(), "Init 0, Init 0");
}

// No explicit release here: the destructor has to do it.
TEST_F(LinkEvaluators, TheWorldObjectReleasesItsEvaluatorsWhenItDies)
{
    const SafePointer<VCDravonWalkingLinkEvaluator> made =
        m_world->CreateLinkEvaluator(NameString("EvalGateA"));
    ASSERT_TRUE(made);
    m_world.reset();
    EXPECT_FALSE(made);
}

// AddLinkEvaluator over a small graph in the running scene's world, laid
// out by hand in one grid cell:
//
//   T2 (-1) <-> N (0) <-> T1 (1) <-> F (2)       L (10), no links
//
// T1 has two links back to N; N is disabled (AddLinkEvaluator takes it all
// the same).
class LinkEvaluatorsOnANode : public LinkEvaluators
{
protected:
    // The base SetUp comes first because it opens the script host. The grid is then filled in by
    // hand instead of through BuildGrid, so the test needs no rooms.
    void SetUp() override
    {
        LinkEvaluators::SetUp();
        m_scene = &DravonScene::StartNew();
        World = m_scene->GetDravonObject();
        ASSERT_NE(World, nullptr) << "the running scene owns its world object";
        World->Columns = 1;
        World->Rows = 1;
        World->Origin = Vector(-50.0f, 0.0f, -50.0f, 1.0f);
        World->Bounds = BoundingBox4{Vector(-50.0f, -50.0f, -50.0f, 1.0f), Vector(50.0f, 50.0f, 50.0f, 1.0f)};
        // The list must hold Columns x Rows cells, here one, since lookups compute their index
        // from those counts.
        World->Cells.Add(new DravonCellDescriptor());
        World->ResetGraphStorage();
        N = World->FindOrCreateNode(0.0f, 0.0f, 0.0f);
        T1 = World->FindOrCreateNode(1.0f, 0.0f, 0.0f);
        T2 = World->FindOrCreateNode(-1.0f, 0.0f, 0.0f);
        F = World->FindOrCreateNode(2.0f, 0.0f, 0.0f);
        L = World->FindOrCreateNode(10.0f, 0.0f, 0.0f);
        // A negative index means that no node was made; the links below use these values directly
        // as indexes into Nodes.
        ASSERT_TRUE(N >= 0 && T1 >= 0 && T2 >= 0 && F >= 0 && L >= 0);
        // The order of these calls fixes the slots the tests refer to. N has T1 in slot 0 and T2
        // in slot 1; T1 has F in slot 0 and N in slots 1 and 2; T2 has N in slot 0, and F has T1
        // in slot 0.
        Link(N, T1);
        Link(N, T2);
        Link(T1, F);
        Link(T1, N);
        Link(T1, N);
        Link(T2, N);
        Link(F, T1);
        World->Nodes[N].DisableCount = 1;
    }

    // Adds one direction only, in the next free slot, so a two-way connection takes two calls and
    // calling twice with the same nodes makes a double link.
    void Link(i32 from, i32 to)
    {
        DravonWalkingNode& node = World->Nodes[from];
        node.Links[node.LinkCount].Target = to;
        ++node.LinkCount;
    }

    const DravonWalkingLink& LinkOf(i32 node, i32 slot) const { return World->Nodes[node].Links[slot]; }

    // The evaluators of a link's set, by script class, "-" for none.
    std::string GatesOf(i32 node, i32 slot) const
    {
        // A link stores only the number of its set; one without evaluators has no set, and the
        // lookup gives null.
        const DravonLinkEvaluatorSet* set = World->GetEvaluatorSet(LinkOf(node, slot).EvaluatorSet);
        if (set == nullptr)
            return "-";
        std::string names;
        for (const SafePointer<VCDravonWalkingLinkEvaluator>& evaluator : set->Evaluators)
            names +=
                std::string(names.empty() ? "" : " ") + (evaluator ? evaluator->GetLuaClassName() : "null");
        return names;
    }

    bool Passes(const DravonWalkingLink& link, i32 from, i32 to)
    {
        // Script evaluators are consulted only on request, so the flag is set here along with the
        // walker that is handed to them. The node indexes must match the link's direction.
        DravonNewMovementComponentEdgeEvaluator evaluator;
        evaluator.UseScriptEvaluators = true;
        evaluator.Walker = m_walker.get();
        return evaluator.CanPass(link, World->Nodes[from], World->Nodes[to]);
    }

    Dravon* World = nullptr;
    i32 N = -1, T1 = -1, T2 = -1, F = -1, L = -1;

private:
    DravonScene* m_scene = nullptr;
};

// The point (0.2, 0.1) is nearest to N, at about 0.22 against 0.8 to T1. The evaluator guards
// entry into that node, so it goes on links that lead from the neighbours back to N, not on N's
// own. The two gated links have a set each, while both sets refer to the one evaluator the world
// owns.
TEST_F(LinkEvaluatorsOnANode, GatesTheFirstLinkBackFromEachNeighbourOnly)
{
    VCDravonWalkingLinkEvaluator* gate = World->AddLinkEvaluator(0.2f, 0.1f, NameString("EvalGateA"));
    ASSERT_NE(gate, nullptr);
    EXPECT_STREQ(gate->GetLuaClassName(), "EvalGateA");
    EXPECT_EQ(GatesOf(T1, 1), "EvalGateA");
    EXPECT_EQ(GatesOf(T2, 0), "EvalGateA");
    EXPECT_EQ(GatesOf(T1, 2), "-") << "the second link back is not touched";
    EXPECT_EQ(GatesOf(T1, 0), "-");
    EXPECT_EQ(GatesOf(N, 0), "-") << "the node's own links lead away from it";
    EXPECT_EQ(GatesOf(N, 1), "-");
    EXPECT_EQ(GatesOf(F, 0), "-");
    EXPECT_EQ(World->EvaluatorSets.Size(), 2);
    ASSERT_EQ(World->OwnedEvaluators.Size(), 1);
    EXPECT_EQ(World->OwnedEvaluators[0].Get(), gate);
}

TEST_F(LinkEvaluatorsOnANode, TwoEvaluatorsOnOneNodeShareItsSetsAndBothMustSayYes)
{
    ASSERT_NE(World->AddLinkEvaluator(0.2f, 0.0f, NameString("EvalGateA")), nullptr);
    // Still nearest to N: 0.2 away against 0.8 to T2. The new evaluator is appended to the
    // existing sets, so the names below come out in the order of the calls.
    ASSERT_NE(World->AddLinkEvaluator(-0.2f, 0.0f, NameString("EvalGateB")), nullptr);
    EXPECT_EQ(GatesOf(T1, 1), "EvalGateA EvalGateB");
    EXPECT_EQ(GatesOf(T2, 0), "EvalGateA EvalGateB");
    EXPECT_EQ(World->EvaluatorSets.Size(), 2) << "the second call adds to the sets the first made";

    struct Case
    {
        const char* answers;
        bool passes;
    };
    const Case cases[] = {
        {"gateAnswers = { EvalGateA = true, EvalGateB = true }", true},
        {"gateAnswers = { EvalGateA = false, EvalGateB = true }", false},
        {"gateAnswers = { EvalGateA = true, EvalGateB = false }", false},
        {"gateAnswers = { EvalGateA = false, EvalGateB = false }", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.answers);
        ASSERT_TRUE(g_luaWrapper.ExecuteString(c.answers));
        EXPECT_EQ(Passes(LinkOf(T1, 1), T1, N), c.passes);
        EXPECT_EQ(Passes(LinkOf(T2, 0), T2, N), c.passes);
        // Gating stops at the first link back, so the double link from T1 stays open whatever the
        // scripts answer.
        EXPECT_TRUE(Passes(LinkOf(T1, 2), T1, N)) << "the ungated second link back";
        EXPECT_TRUE(Passes(LinkOf(N, 0), N, T1)) << "leaving the node";
    }
}

TEST_F(LinkEvaluatorsOnANode, ALinklessNodeStillGetsItsEvaluatorAndNoNodeNone)
{
    // The nearest node to x = 9.6 is L, 0.4 away. It has no neighbours to gate, so no set is made,
    // yet the evaluator exists and is owned. Here an empty name gives a base-class evaluator,
    // where CreateLinkEvaluator gives none.
    VCDravonWalkingLinkEvaluator* lone = World->AddLinkEvaluator(9.6f, 0.0f, NameString());
    ASSERT_NE(lone, nullptr);
    EXPECT_STREQ(lone->GetLuaClassName(), "VCDravonWalkingLinkEvaluator");
    EXPECT_TRUE(World->EvaluatorSets.IsEmpty());
    EXPECT_EQ(World->OwnedEvaluators.Size(), 1);

    // With no node to attach to, the call returns null and must not leave an evaluator behind in
    // the world's list.
    Dravon empty;
    EXPECT_EQ(empty.AddLinkEvaluator(0.0f, 0.0f, NameString("EvalGateA")), nullptr);
    EXPECT_TRUE(empty.OwnedEvaluators.IsEmpty());
}

TEST_F(LinkEvaluatorsOnANode, TheSceneReleasesTheEvaluatorsWithItsWorld)
{
    const SafePointer<VCDravonWalkingLinkEvaluator> gate =
        World->AddLinkEvaluator(0.0f, 0.0f, NameString("EvalGateA"));
    ASSERT_TRUE(gate);
    // The old scene's world is gone after this, so the fixture's World pointer must not be used
    // any more; the safe pointer is what can still be asked.
    DravonScene::StartNew();
    EXPECT_FALSE(gate);
}
} // namespace linkevaluatortest
