/*
 * Replays small trees of scripted tasks turn by turn and compares, after each turn, the returned
 * status and the calls the tasks wrote to one shared log. A case holds a builder and its turns;
 * the test builds the tree, makes an agent over it and then ticks it or asks its gate. The turns
 * of a case run on one instance, so a later turn depends on what earlier ones left running. Taking
 * the log also empties it, which keeps each comparison to its own turn. A second test checks the
 * shape derived from a task's type.
 */
#include "GameTaskFixture.h"
#include "game/bt/DravonTaskShape.h"

#include <functional>

// The three shapes of the game's tasks as the engine drives them: the tick
// protocols of an action, a decorator and an action decorator and the
// decorators' gate, each case a small tree of scripted tasks driven update
// by update.
namespace
{
using ShapeTreeBuilder = std::function<BehaviourNode*()>;

struct ShapeTurn
{
    // 'T' tick, 'I' tick with the instance's interruption request set, 'E'
    // evaluate (the gate).
    char kind;
    // 0 is success, 1 failure and 2 still running; for an 'E' turn 0 means the gate is open and 1
    // that it is shut.
    i32 status;
    // The whole log of the turn, in call order with spaces between. An empty string demands that
    // no task was called, and "(i)" marks a finish by interruption.
    const char* calls;
};

struct ShapeCase
{
    const char* name;
    // A builder and not a node, so listing the cases allocates no tree; the test owns each tree as
    // it is built.
    ShapeTreeBuilder build;
    std::vector<ShapeTurn> turns;
};

// Returns the parent under its own type so that calls can nest. The innermost call adds its child
// first, and that order decides which child a decorator runs.
template <class T> T* ShapeWithChild(T* parent, BehaviourNode* child)
{
    parent->AddChild(child);
    return parent;
}

// With this field false a node drops an interruption request and goes on executing, which also
// lets a child hold up the end of its parent.
BehaviourNode* ShapeNonInterruptible(BehaviourNode* node)
{
    node->SetInterruptedField(false);
    return node;
}

BehaviourNode* ShapeDisabled(BehaviourNode* node)
{
    node->SetDisabledField(true);
    return node;
}

// The strings after a label script the start, the executes and the condition, one status digit per
// call. "20" runs once and then succeeds; a script that is used up repeats its last digit, as "2"
// does over several updates. An empty script leaves the default: an action succeeds at once, while
// an action decorator goes on executing.
std::vector<ShapeCase> ShapeCases()
{
    using A = ScriptedGameAction;
    using D = ScriptedGameDecorator;
    using AD = ScriptedGameActionDecorator;
    // In the gate case, "01" lets d pass the first time, so c is asked, fails, and d gets
    // ConditionFailed to restore itself. The second time d itself fails: c is not asked and there
    // is nothing to restore.
    return {
        {"an action whose start succeeds ends in its start",
         [] { return MakeScripted<A>("a", "0"); },
         {{'T', 0, "a:Start"}}},
        {"an action whose start fails ends in its start",
         [] { return MakeScripted<A>("a", "1"); },
         {{'T', 1, "a:Start"}}},
        {"an action by default executes in the update it starts and succeeds",
         [] { return MakeScripted<A>("a"); },
         {{'T', 0, "a:Start a:Execute a:Finish"}}},
        {"a running action interrupted finishes interrupted and fails",
         [] { return MakeScripted<A>("a", "", "2"); },
         {{'T', 2, "a:Start a:Execute"}, {'I', 1, "a:Finish(i)"}, {'T', 2, "a:Start a:Execute"}}},
        {"a non-interruptible action drops the request and goes on",
         [] { return ShapeNonInterruptible(MakeScripted<A>("a", "", "20")); },
         {{'T', 2, "a:Start a:Execute"}, {'I', 0, "a:Execute a:Finish"}}},
        {"an action's gate is its condition while idle and passes while it runs",
         [] { return MakeScripted<A>("a", "", "2", "1"); },
         {{'E', 1, "a:Condition"}, {'T', 2, "a:Start a:Execute"}, {'E', 0, ""}}},
        {"a decorator without a child fails in its gate and its tick",
         [] { return MakeScripted<D>("d"); },
         {{'E', 1, ""}, {'T', 1, "d:Start d:Execute d:Finish"}}},
        {"a decorator whose only child is disabled has no child",
         [] { return ShapeWithChild(MakeScripted<D>("d"), ShapeDisabled(MakeScripted<A>("c"))); },
         {{'E', 1, ""}, {'T', 1, "d:Start d:Execute d:Finish"}}},
        {"a decorator runs its first enabled child alone once started",
         [] {
             // c is added before x. When c ends, d finishes with c's status and x is not started,
             // so x is missing from the calls.
             return ShapeWithChild(ShapeWithChild(MakeScripted<D>("d"), MakeScripted<A>("c", "", "20")),
                              MakeScripted<A>("x"));
         },
         {{'T', 2, "d:Start d:Execute c:Start c:Execute"}, {'T', 0, "c:Execute c:Finish d:Finish"}}},
        {"a decorator whose start fails never reaches its child",
         [] { return ShapeWithChild(MakeScripted<D>("d", "1"), MakeScripted<A>("c")); },
         {{'T', 1, "d:Start"}}},
        {"a decorator whose execute ends ends without its child",
         [] { return ShapeWithChild(MakeScripted<D>("d", "", "0"), MakeScripted<A>("c")); },
         {{'T', 0, "d:Start d:Execute d:Finish"}}},
        {"a decorator passes an interruption to its child and finishes as not interrupted",
         [] { return ShapeWithChild(MakeScripted<D>("d"), MakeScripted<A>("c", "", "2")); },
         {{'T', 2, "d:Start d:Execute c:Start c:Execute"}, {'I', 1, "c:Finish(i) d:Finish"}}},
        {"a decorator's gate: its own condition first, then its child's, restoring on a failed child",
         [] { return ShapeWithChild(MakeScripted<D>("d", "", "", "01"), MakeScripted<A>("c", "", "", "1")); },
         {{'E', 1, "d:Condition c:Condition d:ConditionFailed"}, {'E', 1, "d:Condition"}}},
        {"an action decorator executes beside its running child on every update",
         [] { return ShapeWithChild(MakeScripted<AD>("ad"), MakeScripted<A>("c", "", "220")); },
         {{'T', 2, "ad:Start ad:Execute c:Start c:Execute"},
          {'T', 2, "ad:Execute c:Execute"},
          {'T', 0, "ad:Execute c:Execute c:Finish ad:Finish"}}},
        {"an action decorator whose execute ends while its child runs ends the child interrupted",
         [] { return ShapeWithChild(MakeScripted<AD>("ad", "", "20"), MakeScripted<A>("c", "", "2")); },
         {{'T', 2, "ad:Start ad:Execute c:Start c:Execute"}, {'T', 0, "ad:Execute c:Finish(i) ad:Finish"}}},
        {"an action decorator ending in its first update still starts its idle child, which keeps it running",
         [] { return ShapeWithChild(MakeScripted<AD>("ad", "", "1"), MakeScripted<A>("c", "", "2")); },
         {{'T', 2, "ad:Start ad:Execute c:Start c:Execute"}, {'T', 1, "ad:Execute c:Finish(i) ad:Finish"}}},
        {"an action decorator keeps running while its child refuses the interruption",
         [] {
             // The decorator's second execute returns 0, but c refuses to stop, so the status
             // stays 2 and ad:Finish is not called.
             return ShapeWithChild(MakeScripted<AD>("ad", "", "20"),
                              ShapeNonInterruptible(MakeScripted<A>("c", "", "2")));
         },
         {{'T', 2, "ad:Start ad:Execute c:Start c:Execute"}, {'T', 2, "ad:Execute c:Execute"}}},
        {"an action decorator without a child fails",
         [] { return MakeScripted<AD>("ad"); },
         {{'E', 1, ""}, {'T', 1, "ad:Start ad:Execute ad:Finish"}}},
    };
}

class TaskShapes : public GameTaskFixture
{
};
} // namespace

TEST_F(TaskShapes, ProtocolsAndGatesOfTheThreeShapes)
{
    for (const ShapeCase& shapeCase : ShapeCases())
    {
        SCOPED_TRACE(shapeCase.name);
        BehaviourNode& root = Own(shapeCase.build());
        Agent& agent = MakeAgent(root);
        // Drops whatever building the tree and the agent may have logged, so the first turn is
        // compared with its own calls alone.
        ScriptedTaskLog::Take();
        int turnIndex = 0;
        for (const ShapeTurn& turn : shapeCase.turns)
        {
            SCOPED_TRACE(turnIndex++);
            BehaviourTreeInstance& ctx = *agent.instance;
            i32 status = -1;
            if (turn.kind == 'E')
                status = root.CheckCondition(ctx, 0);
            else
            {
                // Set for this one tick and cleared after it; a request left standing would
                // interrupt the next turn too.
                ctx.SetInterruptFlag(turn.kind == 'I');
                status = root.Tick(ctx, 0);
                ctx.SetInterruptFlag(false);
            }
            EXPECT_EQ(status, turn.status);
            EXPECT_EQ(ScriptedTaskLog::Take(), turn.calls);
        }
        // Some cases end with a child still running. Anything logged while the agent is released
        // is thrown away, so the next case starts with an empty log.
        Release(agent);
        ScriptedTaskLog::Take();
    }
}

TEST_F(TaskShapes, ShapesAreKnownFromTheTemplateATaskDerivesFrom)
{
    // The shape comes from the type alone, without making a task. An action decorator must be told
    // apart from a plain decorator although both hold a child.
    EXPECT_EQ(DravonTaskShapeOf<ScriptedGameAction>(), DravonTaskShape::Action);
    EXPECT_EQ(DravonTaskShapeOf<ScriptedGameDecorator>(), DravonTaskShape::Decorator);
    EXPECT_EQ(DravonTaskShapeOf<ScriptedGameActionDecorator>(), DravonTaskShape::ActionDecorator);
    EXPECT_STREQ(DravonTaskShapeCode(DravonTaskShape::ActionDecorator), "AD");
}
