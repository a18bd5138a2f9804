#pragma once
#include "ai/nodes/BehaviourTreeInstance.h"
#include "ai/speakers/BehaviourTreePropertyListener.h"
#include "ai/trees/BehaviourTreeEntity.h"
#include "app/game/Game.h"
#include "core/clock/GameTimer.h"
#include "core/random/RandomLCG.h"
#include "game/bt/DravonTaskBlock.h"
#include "game/entities/DravonGameEntity.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

// Agents (game entities, each with a tree entity as its child) running trees
// built in code, on the game's real gameplay clock, which the fixture drives
// by hand from zero: Step advances it by one update and ticks the agent's
// tree. The clock and the shared random generator are put back afterwards.
class GameTaskFixture : public ::testing::Test
{
protected:
    static constexpr float kStep = 1.0f / 15.0f;

    struct Agent
    {
        // Shared by the trees of one agent (MakeTreeOf).
        std::shared_ptr<DravonGameEntity> entity;
        std::unique_ptr<BehaviourTreeEntity> treeEntity;
        std::unique_ptr<BehaviourTreeInstance> instance;
        BehaviourNode* root = nullptr;

        AIBlackboard& Blackboard() { return entity->GetAIBlackboard(); }
    };

    void SetUp() override
    {
        m_savedClock = GetGame().GetGameplayTimer();
        GetGame().GetGameplayTimer().Reset();
        m_savedSeed = ReadRandomLCGSeed();
        SeedRandomLCG(1u);
    }
    void TearDown() override
    {
        // Every tree leaves its agent before any agent goes.
        for (Agent& agent : m_agents)
            Release(agent);
        m_agents.clear();
        m_roots.clear();
        GetGame().GetGameplayTimer() = m_savedClock;
        SeedRandomLCG(m_savedSeed);
    }

    // The fixture owns `root` (and so the tree below it).
    BehaviourNode& Own(BehaviourNode* root)
    {
        m_roots.emplace_back(root);
        return *root;
    }
    // A new agent running `root` on a fresh instance.
    Agent& MakeAgent(BehaviourNode& root) { return MakeTree(root, std::make_shared<DravonGameEntity>()); }
    // A further tree of `owner`'s agent: the two share one blackboard.
    Agent& MakeTreeOf(Agent& owner, BehaviourNode& root) { return MakeTree(root, owner.entity); }
    Agent& MakeTree(BehaviourNode& root, std::shared_ptr<DravonGameEntity> entity)
    {
        m_agents.emplace_back();
        Agent& agent = m_agents.back();
        agent.entity = std::move(entity);
        agent.treeEntity = std::make_unique<BehaviourTreeEntity>();
        agent.treeEntity->SetParent(agent.entity.get());
        agent.instance = std::make_unique<BehaviourTreeInstance>(agent.treeEntity.get());
        agent.root = &root;
        EXPECT_TRUE(agent.instance->Build(&root));
        return agent;
    }
    // The release pass (running nodes finish interrupted), then the agent's
    // instance is gone.
    static void Release(Agent& agent)
    {
        if (agent.instance != nullptr && agent.root != nullptr)
            agent.root->ReleaseInstanceData(*agent.instance, 0);
        agent.instance.reset();
        if (agent.treeEntity != nullptr)
            agent.treeEntity->SetParent(nullptr);
        agent.treeEntity.reset();
        agent.entity.reset();
    }
    // One update of `seconds` on the clock, then one tree update.
    static i32 Step(Agent& agent, float seconds = kStep)
    {
        Advance(seconds);
        return agent.instance->TickTree(agent.root);
    }
    static void Advance(float seconds) { GetGame().GetGameplayTimer().Tick(seconds); }
    static float Now() { return Time::ToSeconds(GetGame().GetGameplayTimer().GetGameTime()); }

    // Sets a parameter of `node` by its display name, as tree data does.
    static void Set(BehaviourNode& node, const char* name, const char* text)
    {
        ASSERT_TRUE(node.SetPropertyFromString(name, text)) << node.GetClassName() << " " << name;
    }
    // Binds `parameter` of `node` to the tree variable `variable`.
    static void Bind(BehaviourNode& node, const char* parameter, const char* variable)
    {
        auto* listener = new BehaviourTreePropertyListener();
        listener->SetPropertyName(parameter);
        listener->SetListenerName(variable);
        ASSERT_TRUE(node.AddListener(listener));
    }

    LogCapture m_log;
    std::vector<std::unique_ptr<BehaviourNode>> m_roots;
    // A deque: agents stay in place while more are made.
    std::deque<Agent> m_agents;

private:
    GameTimer m_savedClock;
    u32 m_savedSeed = 0;
};

// Game tasks of each shape whose answers come from scripts the test sets,
// and which record their calls ("Name:Start", "Name:Finish(i)" ...) in one
// shared log.
struct ScriptedTaskLog
{
    static std::string& Calls()
    {
        static std::string s_calls;
        return s_calls;
    }
    static std::string Take()
    {
        std::string calls = Calls();
        Calls().clear();
        return calls;
    }
    static void Note(const std::string& name, const char* call)
    {
        std::string& calls = Calls();
        if (!calls.empty())
            calls += ' ';
        calls += name + ":" + call;
    }
};

// Answers by script: the i-th call takes the i-th digit ("2" running, "0"
// success, "1" failure), the last digit repeating; an empty script answers
// `fallback`.
struct ScriptedAnswers
{
    std::string script;
    size_t next = 0;

    i32 Take(i32 fallback)
    {
        if (script.empty())
            return fallback;
        const char digit = script[next < script.size() ? next : script.size() - 1];
        ++next;
        return digit - '0';
    }
};

template <class Shape> class ScriptedTask : public Shape
{
public:
    std::string m_label;
    // Empty scripts keep the shape's own answers.
    ScriptedAnswers m_starts, m_executes, m_conditions;

    i32 Condition(BehaviourTreeInstance& ctx, u32 base) override
    {
        ScriptedTaskLog::Note(m_label, "Condition");
        return m_conditions.Take(Shape::Condition(ctx, base));
    }
    void OnConditionFailed(BehaviourTreeInstance& ctx, u32 base) override
    {
        (void)ctx;
        (void)base;
        ScriptedTaskLog::Note(m_label, "ConditionFailed");
    }
    i32 Start(BehaviourTreeInstance& ctx, u32 base) override
    {
        ScriptedTaskLog::Note(m_label, "Start");
        return m_starts.Take(Shape::Start(ctx, base));
    }
    i32 Execute(BehaviourTreeInstance& ctx, u32 base) override
    {
        ScriptedTaskLog::Note(m_label, "Execute");
        return m_executes.Take(Shape::Execute(ctx, base));
    }
    void Finish(BehaviourTreeInstance& ctx, u32 base, bool interrupted) override
    {
        (void)ctx;
        (void)base;
        ScriptedTaskLog::Note(m_label, interrupted ? "Finish(i)" : "Finish");
    }
};

class ScriptedGameAction : public RTTIReflectedNode<ScriptedGameAction, ScriptedTask<DravonActionTask<Empty>>>
{
public:
    static constexpr const char* kRTTIClassName = "ScriptedGameAction";
    static void RegisterRTTI(RTTIClassBuilder<ScriptedGameAction>& builder) { (void)builder; }
};
class ScriptedGameDecorator
    : public RTTIReflectedNode<ScriptedGameDecorator, ScriptedTask<DravonDecoratorTask<Empty>>>
{
public:
    static constexpr const char* kRTTIClassName = "ScriptedGameDecorator";
    static void RegisterRTTI(RTTIClassBuilder<ScriptedGameDecorator>& builder) { (void)builder; }
};
class ScriptedGameActionDecorator
    : public RTTIReflectedNode<ScriptedGameActionDecorator, ScriptedTask<DravonActionDecoratorTask<Empty>>>
{
public:
    static constexpr const char* kRTTIClassName = "ScriptedGameActionDecorator";
    static void RegisterRTTI(RTTIClassBuilder<ScriptedGameActionDecorator>& builder) { (void)builder; }
};

// A scripted task of class T labelled `label`, with its scripts.
template <class T>
T* MakeScripted(const char* label, const char* starts = "", const char* executes = "",
                const char* conditions = "")
{
    T* task = new T();
    task->m_label = label;
    task->m_starts.script = starts;
    task->m_executes.script = executes;
    task->m_conditions.script = conditions;
    return task;
}
