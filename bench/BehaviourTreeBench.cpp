// 1,000 agents ticking one shared behaviour tree of 18 nodes (a priority
// selector over a sequence, a speaker scope whose selector holds a
// listener-disabled branch, and a second selector), against a hand-written
// per-agent state machine that takes the same decisions and calls the same
// leaves. Both do the same observable work: the same leaf conditions
// checked and steps run in every update, and the scope's value ("Night")
// in force around exactly the steps the tree runs below its scope. Before
// timing, both run side by side and must agree on all three counts.
// Reports the cost of one agent tick for both.
#include "BenchRatio.h"
#include "ai/generic/BTTaskChangePropertyDecorator.h"
#include "ai/generic/BTTaskPrioritySelector.h"
#include "ai/generic/BTTaskSelector.h"
#include "ai/generic/BTTaskSequence.h"
#include "ai/generic/BTTaskSimpleDecorators.h"
#include "ai/nodes/BehaviourNodeTemplates.h"
#include "ai/speakers/BehaviourTreePropertyListener.h"
#include "ai/speakers/BehaviourTreePropertySpeaker.h"
#include "ai/trees/BehaviourTree.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace
{
constexpr int kAgents = 1000;

// The leaves, numbered for the call counts.
enum Leaf : int
{
    kThreat,
    kFlee,
    kHungry,
    kEat,
    kSleep,
    kTired,
    kRest,
    kIdle,
    kWork,
    kWander,
    kLeafCount,
};

// What the leaves see of an agent: its number and the update count.
struct AgentView
{
    u32 id = 0;
    u32 tick = 0;
};
AgentView g_agent;
// Per leaf: steps run, conditions checked, and steps run with a scope's
// values in force.
struct LeafCounts
{
    std::array<u64, kLeafCount> steps{};
    std::array<u64, kLeafCount> conditions{};
    std::array<u64, kLeafCount> scopedSteps{};
    bool operator!=(const LeafCounts& other) const
    {
        return steps != other.steps || conditions != other.conditions || scopedSteps != other.scopedSteps;
    }
};
LeafCounts g_counts;

// The shared leaf behaviour, called by both sides: a condition on the agent
// and a step that runs for `Length` ticks.
struct LeafRules
{
    static bool Condition(int leaf)
    {
        ++g_counts.conditions[static_cast<size_t>(leaf)];
        const u32 t = g_agent.tick + g_agent.id;
        switch (leaf)
        {
        case kThreat:
            return t % 13 == 0;
        case kHungry:
            return t % 5 < 2;
        case kTired:
            return t % 11 < 3;
        case kIdle:
            return t % 3 != 0;
        case kWork:
            return g_agent.id % 4 != 0;
        default:
            return true;
        }
    }
    static int Length(int leaf)
    {
        switch (leaf)
        {
        case kFlee:
            return 3;
        case kEat:
            return 2;
        case kRest:
            return 2;
        case kWork:
            return 4;
        default:
            return 1;
        }
    }
    // One step: 0 when the leaf is done, 2 while it goes on. `scoped`: a
    // scope's values are in force.
    static i32 Step(int leaf, i32& count, bool scoped)
    {
        ++g_counts.steps[static_cast<size_t>(leaf)];
        g_counts.scopedSteps[static_cast<size_t>(leaf)] += scoped ? 1u : 0u;
        return ++count >= Length(leaf) ? 0 : 2;
    }
};

struct BenchLeafData
{
    i32 count;
};

class BTTaskBenchLeaf : public RTTIReflectedNode<BTTaskBenchLeaf, BaseBehaviourAction<BenchLeafData>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskBenchLeaf";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskBenchLeaf>&) {}

    explicit BTTaskBenchLeaf(int leaf = kIdle) : m_leaf(leaf) {}

    i32 Condition(BehaviourTreeInstance&, u32) override
    {
        return LeafRules::Condition(m_leaf) ? kBehaviourSuccess : kBehaviourFailure;
    }
    i32 Start(BehaviourTreeInstance& ctx, u32 base) override
    {
        GetDataRecord(ctx, base)->count = 0;
        return kBehaviourRunning;
    }
    i32 Execute(BehaviourTreeInstance& ctx, u32 base) override
    {
        return LeafRules::Step(m_leaf, GetDataRecord(ctx, base)->count, ctx.GetSpeakerTable() != nullptr);
    }

private:
    int m_leaf;
};

template <class Node> Node* With(Node* parent, std::initializer_list<BehaviourNode*> children)
{
    for (BehaviourNode* child : children)
        parent->AddChild(child);
    return parent;
}
BehaviourNode* L(int leaf)
{
    return new BTTaskBenchLeaf(leaf);
}

// Priority(Sequence(Threat, Flee),
//          Scope[Night](Selector(Sequence(Hungry, Eat), Dummy{Disabled<-Night}(Sleep),
//                                Sequence(Tired, Rest), Idle)),
//          Selector(Work, Wander))
std::unique_ptr<BehaviourTree> BuildTree()
{
    auto* scope = new BTTaskChangePropertyDecorator();
    auto* speaker = new BehaviourTreePropertySpeaker();
    speaker->SetListenerName("Night");
    speaker->SetValue("1");
    scope->AddSpeaker(speaker);
    auto* sleep = new BTTaskDummyDecorator();
    auto* listener = new BehaviourTreePropertyListener();
    listener->SetPropertyName("Disabled");
    listener->SetListenerName("Night");
    sleep->AddListener(listener);
    sleep->AddChild(L(kSleep));
    scope->AddChild(
        With(new BTTaskSelector(), {With(new BTTaskSequence(), {L(kHungry), L(kEat)}), sleep,
                                    With(new BTTaskSequence(), {L(kTired), L(kRest)}), L(kIdle)}));
    auto* root =
        With(new BTTaskPrioritySelector(), {With(new BTTaskSequence(), {L(kThreat), L(kFlee)}), scope,
                                            With(new BTTaskSelector(), {L(kWork), L(kWander)})});
    auto tree = std::make_unique<BehaviourTree>();
    tree->SetTreeName("Bench");
    tree->SetRoot(root);
    return tree;
}

// The values a scope puts in force, written out by hand: the needs branch
// runs with "Night" = "1".
struct HandScope
{
    const char* name;
    const char* value;
};
constexpr HandScope kNightScope{"Night", "1"};

// The same decisions written out by hand for this one tree. Selector and
// sequence states are the index of the running child, -1 when idle.
struct HandAgent
{
    i32 lastStatus = 1;
    i32 top = -1; // 0 danger, 1 needs, 2 work
    i32 topChosen = 0;
    i32 needs = -1; // 0 eat, 1 rest, 2 idle (the sleep branch is disabled)
    i32 needsChosen = 0;
    i32 work = -1; // 0 work, 1 wander
    i32 workChosen = 0;
    i32 fleeCount = 0, eatCount = 0, restCount = 0, workCount = 0, otherCount = 0;
    bool fleeRunning = false, eatRunning = false, restRunning = false, workRunning = false;
    // The scope in force, null outside the needs branch.
    const HandScope* inForce = nullptr;

    // A two-leaf sequence whose first leaf is instant: its condition is the
    // first leaf's while idle.
    i32 RunLeaf(int leaf, bool& running, i32& count, bool interrupt)
    {
        if (running && interrupt)
        {
            running = false;
            return 1;
        }
        if (!running)
            count = 0;
        const i32 r = LeafRules::Step(leaf, count, inForce != nullptr);
        running = r == 2;
        return r;
    }
    i32 InstantLeaf(int leaf)
    {
        bool running = false;
        return RunLeaf(leaf, running, otherCount, false);
    }

    bool DangerCondition() const { return fleeRunning || LeafRules::Condition(kThreat); }
    i32 Danger(bool interrupt)
    {
        if (fleeRunning)
            return RunLeaf(kFlee, fleeRunning, fleeCount, interrupt);
        InstantLeaf(kThreat);
        if (!LeafRules::Condition(kFlee))
            return 1;
        return RunLeaf(kFlee, fleeRunning, fleeCount, false);
    }

    i32 NeedsChild(i32 i, bool interrupt)
    {
        switch (i)
        {
        case 0:
            if (eatRunning)
                return RunLeaf(kEat, eatRunning, eatCount, interrupt);
            InstantLeaf(kHungry);
            if (!LeafRules::Condition(kEat))
                return 1;
            return RunLeaf(kEat, eatRunning, eatCount, false);
        case 1:
            if (restRunning)
                return RunLeaf(kRest, restRunning, restCount, interrupt);
            InstantLeaf(kTired);
            if (!LeafRules::Condition(kRest))
                return 1;
            return RunLeaf(kRest, restRunning, restCount, false);
        default:
            return InstantLeaf(kIdle);
        }
    }
    bool NeedsChildCondition(i32 i) const
    {
        return i == 0   ? LeafRules::Condition(kHungry)
               : i == 1 ? LeafRules::Condition(kTired)
                        : LeafRules::Condition(kIdle);
    }
    bool NeedsCondition()
    {
        if (needs != -1)
            return true;
        for (i32 i = 0; i < 3; ++i)
        {
            if (NeedsChildCondition(i))
            {
                needsChosen = i;
                return true;
            }
        }
        return false;
    }
    i32 Needs(bool interrupt)
    {
        i32 i = needs != -1 ? needs : needsChosen;
        i32 r = NeedsChild(i, interrupt);
        if (r != 1)
        {
            needs = r == 2 ? i : -1;
            return r;
        }
        if (needs != -1 && interrupt)
        {
            needs = -1;
            return 1;
        }
        needs = -1;
        for (++i; i < 3; ++i)
        {
            if (!NeedsChildCondition(i))
                continue;
            r = NeedsChild(i, false);
            if (r != 1)
            {
                needs = r == 2 ? i : -1;
                return r;
            }
        }
        return r;
    }

    bool WorkCondition()
    {
        if (work != -1)
            return true;
        if (LeafRules::Condition(kWork))
        {
            workChosen = 0;
            return true;
        }
        workChosen = 1;
        return LeafRules::Condition(kWander);
    }
    i32 WorkChild(i32 i, bool interrupt)
    {
        return i == 0 ? RunLeaf(kWork, workRunning, workCount, interrupt) : InstantLeaf(kWander);
    }
    i32 Work(bool interrupt)
    {
        i32 i = work != -1 ? work : workChosen;
        i32 r = WorkChild(i, interrupt);
        if (r != 1)
        {
            work = r == 2 ? i : -1;
            return r;
        }
        const bool wasRunning = work != -1;
        work = -1;
        if (wasRunning && interrupt)
            return 1;
        for (++i; i < 2; ++i)
        {
            if (!LeafRules::Condition(kWander))
                continue;
            r = WorkChild(i, false);
            if (r != 1)
            {
                work = r == 2 ? i : -1;
                return r;
            }
        }
        return r;
    }

    // The needs branch checks and runs inside its scope.
    bool ScopedNeedsCondition()
    {
        const HandScope* saved = inForce;
        inForce = &kNightScope;
        const bool r = NeedsCondition();
        inForce = saved;
        return r;
    }
    i32 ScopedNeeds(bool interrupt)
    {
        const HandScope* saved = inForce;
        inForce = &kNightScope;
        const i32 r = Needs(interrupt);
        inForce = saved;
        return r;
    }

    bool TopChildCondition(i32 i)
    {
        return i == 0 ? DangerCondition() : i == 1 ? ScopedNeedsCondition() : WorkCondition();
    }
    i32 TopChild(i32 i, bool interrupt)
    {
        return i == 0 ? Danger(interrupt) : i == 1 ? ScopedNeeds(interrupt) : Work(interrupt);
    }
    bool TopCondition()
    {
        for (i32 i = 0; i < 3; ++i)
        {
            if (TopChildCondition(i))
            {
                topChosen = i;
                return true;
            }
        }
        return false;
    }
    // 0 done, 2 running, 1 failed; `top` keeps the running child.
    i32 TickChild(i32 i, bool& done)
    {
        const i32 r = TopChild(i, false);
        done = r != 1;
        top = r == 2 ? i : -1;
        return r;
    }
    i32 Top()
    {
        bool done = false;
        i32 r = 1;
        if (top == -1)
        {
            i32 i = topChosen;
            r = TickChild(i, done);
            if (done)
                return r;
            for (++i; i < 3; ++i)
            {
                if (!TopChildCondition(i))
                    continue;
                r = TickChild(i, done);
                if (done)
                    return r;
            }
            return r;
        }
        i32 p = top;
        for (i32 i = 0; i < 3; ++i)
        {
            if (i < p)
            {
                if (!TopChildCondition(i))
                    continue;
                if (TopChild(p, true) == 2)
                    return 2;
                p = -1;
            }
            else if (i > p && !TopChildCondition(i))
            {
                continue;
            }
            r = TickChild(i, done);
            if (done)
                return r;
        }
        top = -1;
        return r;
    }
    i32 Tick()
    {
        if (lastStatus != 2)
        {
            if (!TopCondition())
                return lastStatus = 1;
        }
        return lastStatus = Top();
    }
};

struct Agents
{
    std::unique_ptr<BehaviourTree> tree = BuildTree();
    std::vector<std::unique_ptr<BehaviourTreeInstance>> instances;
    std::vector<HandAgent> hand = std::vector<HandAgent>(kAgents);
    u32 treeTick = 0;
    u32 handTick = 0;

    Agents()
    {
        for (int i = 0; i < kAgents; ++i)
        {
            auto instance = std::make_unique<BehaviourTreeInstance>();
            instance->ResizeContext(tree->GetTotalInstanceDataSize());
            tree->AssignContextOffsets(*instance);
            tree->InitInstance(*instance, 0);
            instances.push_back(std::move(instance));
        }
    }
    ~Agents()
    {
        for (auto& instance : instances)
            tree->ReleaseInstance(*instance, 0);
    }
    void TickTree()
    {
        for (int i = 0; i < kAgents; ++i)
        {
            g_agent = {static_cast<u32>(i), treeTick};
            tree->Tick(*instances[static_cast<size_t>(i)]);
        }
        ++treeTick;
    }
    void TickHand()
    {
        for (int i = 0; i < kAgents; ++i)
        {
            g_agent = {static_cast<u32>(i), handTick};
            hand[static_cast<size_t>(i)].Tick();
        }
        ++handTick;
    }
};

// Both sides over the same updates must do the same leaf work.
bool SidesAgree()
{
    Agents agents;
    for (int update = 0; update < 200; ++update)
    {
        g_counts = {};
        agents.TickTree();
        const LeafCounts tree = g_counts;
        g_counts = {};
        agents.TickHand();
        if (tree != g_counts)
        {
            std::fprintf(stderr, "update %d: the two sides did different leaf work\n", update);
            for (int leaf = 0; leaf < kLeafCount; ++leaf)
            {
                const size_t i = static_cast<size_t>(leaf);
                std::fprintf(stderr, "  leaf %d: steps %llu/%llu conditions %llu/%llu scoped %llu/%llu\n", leaf,
                             static_cast<unsigned long long>(tree.steps[i]),
                             static_cast<unsigned long long>(g_counts.steps[i]),
                             static_cast<unsigned long long>(tree.conditions[i]),
                             static_cast<unsigned long long>(g_counts.conditions[i]),
                             static_cast<unsigned long long>(tree.scopedSteps[i]),
                             static_cast<unsigned long long>(g_counts.scopedSteps[i]));
            }
            return false;
        }
    }
    return true;
}

void BM_AgentTick(benchmark::State& state)
{
    if (!SidesAgree())
    {
        state.SkipWithError("the state machine does not take the tree's decisions");
        return;
    }
    Agents agents;
    InterleavedRatio ratio;
    ratio.Run(
        state, [&] { agents.TickTree(); }, [&] { agents.TickHand(); });
    // The side totals are sums over the iterations, averaged when reported.
    state.counters["ours_ns_per_agent_tick"] =
        benchmark::Counter(state.counters["ours_ns"].value / kAgents, benchmark::Counter::kAvgIterations);
    state.counters["baseline_ns_per_agent_tick"] =
        benchmark::Counter(state.counters["baseline_ns"].value / kAgents, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_AgentTick)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
