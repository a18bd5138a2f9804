// The trigger gates over a real gameplay trigger in the entity manager: the
// message counter its presence keeps on the agent (read, never made), the
// inside list of a named trigger for the agent or its target, the branch
// ended when that changes, and the missing trigger logged once however many
// agents miss it.
#include "game/bt/tasks/TriggerTasks.h"
#include "SceneTaskFixture.h"
#include "game/bt/DravonTaskTargets.h"
#include "game/entities/DravonTriggerEntity.h"
#include "game/entities/DravonTriggerTemplates.h"
#include "scene/triggers/TriggerEntity.h"

#include <string>

namespace triggertaskstest
{
// Sets up one trigger and two characters standing well away from it. Tests move characters in and
// out through Enter and Exit, so being inside never depends on positions or on a physics update.
class TriggerTasks : public SceneTaskFixture
{
protected:
    void SetUp() override
    {
        SceneTaskFixture::SetUp();
        // The report of a missing trigger is remembered outside any instance. Without this, an
        // earlier test could already have used up the one log line that is counted here.
        BTTaskDravonEntityIsInTriggerDecorator::ForgetMissingTriggerReport();
        Matrix location;
        location.LoadScale(4.0f);
        Entity* made = GetEntityManager()._CreateEntityInGame(&m_triggerTemplate, nullptr, location, 0,
                                                              SafePointer<Player>());
        m_trigger = DravonTriggerEntity::From(made);
        // A failed assertion leaves SetUp at once, but TearDown still runs, which is why it tests
        // m_trigger for null.
        ASSERT_NE(m_trigger, nullptr);
        // The name by which the tasks look the trigger up through TriggerName.
        m_trigger->SetName("Porch");
        // The message doubles as the name of the integer counter the trigger keeps on the
        // blackboard of a character inside it.
        m_trigger->SetOnStayMessage(NameString("InPorch"));
        m_agent = PlaceCharacter("Agent", Vector(30.0f, 0.0f, 0.0f, 1.0f), DRAVON_GROUP_DWELLER);
        m_other = PlaceCharacter("Other", Vector(-30.0f, 0.0f, 0.0f, 1.0f), DRAVON_GROUP_ENEMY);
    }
    // The trigger is emptied before the base class tears the scene down, while the characters in
    // its inside list still exist.
    void TearDown() override
    {
        // The characters were put inside by hand, without the trigger
        // records through which a destroyed entity leaves its triggers.
        if (m_trigger != nullptr)
            m_trigger->ExitAll();
        BTTaskDravonEntityIsInTriggerDecorator::ForgetMissingTriggerReport();
        SceneTaskFixture::TearDown();
    }

    // `gate` over a child that runs, run by the agent.
    Agent& Gated(BehaviourNode* gate)
    {
        // The child runs until it is interrupted, so a branch that ends in these tests was ended
        // by its gate.
        gate->AddChild(MakeScripted<ScriptedGameAction>("Child", "", "2"));
        // Each call binds a further tree to the same character, so several gates can read one
        // blackboard.
        return MakeAgentOf(m_agent, Own(gate));
    }
    // Asks the gate alone; the child is not started.
    static i32 Evaluate(Agent& agent) { return agent.root->CheckCondition(*agent.instance, 0); }

    // Declared first, destroyed last: the trigger uses it.
    DravonTriggerTemplate m_triggerTemplate;
    // Looked up from the entity the manager created, and null if SetUp stopped before finding it.
    DravonTriggerEntity* m_trigger = nullptr;
    DravonGameEntity* m_agent = nullptr;
    DravonGameEntity* m_other = nullptr;
};

TEST_F(TriggerTasks, TheMessageCounterOfTheTriggerTheAgentStandsInOpensTheGate)
{
    auto* gate = new BTTaskDravonEntityCheckTriggerDecorator();
    Set(*gate, "TriggerMessage", "InPorch");
    Agent& agent = Gated(gate);
    AIBlackboard& blackboard = m_agent->GetAIBlackboard();

    // The agent has not entered yet, so there is no counter, and a missing one counts as a shut
    // gate.
    EXPECT_EQ(Evaluate(agent), kBehaviourFailure);
    EXPECT_EQ(blackboard.FindVariable("InPorch"), nullptr) << "looking makes no counter";
    m_trigger->Enter(*m_agent);
    ASSERT_EQ(blackboard.GetInt("InPorch"), 1) << "the trigger counts the agent in";
    EXPECT_EQ(Evaluate(agent), kBehaviourSuccess);
    m_trigger->Exit(*m_agent);
    EXPECT_EQ(blackboard.GetInt("InPorch"), 0);
    // Leaving brings the counter back to 0, and a count of 0 shuts the gate just as a missing
    // counter does.
    EXPECT_EQ(Evaluate(agent), kBehaviourFailure);

    // A variable of another kind under the message's name.
    auto* clashing = new BTTaskDravonEntityCheckTriggerDecorator();
    Set(*clashing, "TriggerMessage", "Flag");
    Agent& clash = Gated(clashing);
    // The value is true, but a bool does not pass for a counter: the gate fails and the type clash
    // is logged once.
    blackboard.SetBool("Flag", true);
    EXPECT_EQ(Evaluate(clash), kBehaviourFailure);
    EXPECT_EQ(m_log.Count("AI blackboard type inconsistency for variable Flag"), 1);
}

TEST_F(TriggerTasks, TheInsideListOfTheNamedTriggerDecidesForTheAgentOrItsTarget)
{
    struct Case
    {
        const char* label;
        bool checkTarget;
        bool invert;
        bool agentInside;
        bool targetInside;
        // False clears the target, so the question has nobody to be asked about.
        bool withTarget;
        i32 expected;
    };
    // The inside test is made for the chosen character and then inverted if asked. A missing
    // target fails before the inversion, so both of the last rows fail. In the rows with a target,
    // the other character stands on the opposite side, so asking about the wrong one would give
    // the opposite result.
    const Case cases[] = {
        {"the agent inside", false, false, true, false, true, kBehaviourSuccess},
        {"the agent inside, inverted", false, true, true, false, true, kBehaviourFailure},
        {"the agent outside", false, false, false, true, true, kBehaviourFailure},
        {"the agent outside, inverted", false, true, false, true, true, kBehaviourSuccess},
        {"the target inside", true, false, false, true, true, kBehaviourSuccess},
        {"the target outside, inverted", true, true, true, false, true, kBehaviourSuccess},
        {"no target", true, false, true, false, false, kBehaviourFailure},
        {"no target, inverted", true, true, true, false, false, kBehaviourFailure},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        auto* gate = new BTTaskDravonEntityIsInTriggerDecorator();
        Set(*gate, "TriggerName", "Porch");
        Set(*gate, "CheckTargetInsteadOfMe", c.checkTarget ? "1" : "0");
        Set(*gate, "InvertCondition", c.invert ? "1" : "0");
        Agent& agent = Gated(gate);
        if (c.agentInside)
            m_trigger->Enter(*m_agent);
        if (c.targetInside)
            m_trigger->Enter(*m_other);
        // The gate is asked while conditions are evaluated, so it reads the target proposed for
        // the condition and not the one of the running branch.
        SetTarget(*m_agent, kBlackboardConditionAttackTarget, c.withTarget ? m_other : nullptr);
        EXPECT_EQ(Evaluate(agent), c.expected);
        // Empties the trigger so that the next row starts with both characters outside.
        m_trigger->ExitAll();
    }
    // The trigger was found in each row; failing for want of a target must not be reported as a
    // missing trigger.
    EXPECT_EQ(m_log.Count("not found in BTTaskDravonEntityIsInTriggerDecorator"), 0);
}

TEST_F(TriggerTasks, AMissingTriggerFailsEveryEvaluationAndIsLoggedOncePerRun)
{
    PlaceCharacter("Bench", Vector(0.0f, 0.0f, 0.0f, 1.0f));
    std::vector<Agent*> agents;
    // Agents 0 and 2 get the misspelt name, agents 1 and 3 the entity that is no trigger.
    for (int i = 0; i < 4; ++i)
    {
        auto* gate = new BTTaskDravonEntityIsInTriggerDecorator();
        // A misspelt name, and an entity of that name that is no trigger.
        Set(*gate, "TriggerName", i % 2 == 0 ? "Porhc" : "Bench");
        gate->AddChild(MakeScripted<ScriptedGameAction>("Child"));
        DravonGameEntity* character = PlaceCharacter("Guard", Vector(0.0f, 0.0f, 0.0f, 1.0f));
        agents.push_back(&MakeAgentOf(character, Own(gate)));
    }
    // Three rounds of four agents make twelve failing updates, against one log line in total.
    for (int round = 0; round < 3; ++round)
    {
        for (Agent* agent : agents)
            EXPECT_EQ(Step(*agent), kBehaviourFailure);
    }
    EXPECT_EQ(m_log.Count("Trigger with name Porhc not found in BTTaskDravonEntityIsInTriggerDecorator"), 1);
    // The report is made once per run and not once per name. Agent 0 goes first, so its "Porhc" is
    // the name logged and "Bench" is not reported at all.
    EXPECT_EQ(m_log.Count("not found in BTTaskDravonEntityIsInTriggerDecorator"), 1);
}

TEST_F(TriggerTasks, ABreakFlagEndsTheRunningBranchOnceTheConditionBreaks)
{
    // Inverted: the branch runs while the agent is outside; it walks in.
    struct Case
    {
        bool withSuccess;
        bool withFailure;
        i32 afterWalkingIn;
    };
    // With neither flag the branch runs on although its condition is broken. With both set,
    // success wins over failure.
    const Case cases[] = {
        {false, false, kBehaviourRunning},
        {true, false, kBehaviourSuccess},
        {false, true, kBehaviourFailure},
        {true, true, kBehaviourSuccess},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.withSuccess) + std::to_string(c.withFailure));
        auto* gate = new BTTaskDravonEntityIsInTriggerDecorator();
        Set(*gate, "TriggerName", "Porch");
        Set(*gate, "InvertCondition", "1");
        Set(*gate, "BreakOnConditionBreakWithSuccess", c.withSuccess ? "1" : "0");
        Set(*gate, "BreakOnConditionBreakWithFailure", c.withFailure ? "1" : "0");
        Agent& agent = Gated(gate);
        ScriptedTaskLog::Take();
        EXPECT_EQ(Step(agent), kBehaviourRunning);
        // The second update shows that the branch keeps running with the flags set as long as the
        // agent stays outside.
        EXPECT_EQ(Step(agent), kBehaviourRunning);
        m_trigger->Enter(*m_agent);
        EXPECT_EQ(Step(agent), c.afterWalkingIn);
        if (c.afterWalkingIn != kBehaviourRunning)
        {
            // Searched for and not compared whole, because the log also holds the child's calls
            // from the two updates before.
            EXPECT_NE(ScriptedTaskLog::Take().find("Child:Finish(i)"), std::string::npos);
        }
        // In the first row the branch is still running, so it is released before the next row
        // binds a new tree to the same character.
        Release(agent);
        m_trigger->ExitAll();
    }
}

TEST_F(TriggerTasks, ABrokenTargetConditionEndsTheBranchAtTheNextUpdate)
{
    auto* gate = new BTTaskDravonEntityIsInTriggerDecorator();
    Set(*gate, "TriggerName", "Porch");
    Set(*gate, "CheckTargetInsteadOfMe", "1");
    Set(*gate, "BreakOnConditionBreakWithFailure", "1");
    Agent& agent = Gated(gate);
    // The target really is inside, so a failure below comes from which target is looked up and not
    // from where it stands.
    m_trigger->Enter(*m_other);
    // Proposed while evaluated, never made the running target.
    SetTarget(*m_agent, kBlackboardConditionAttackTarget, m_other);

    // The gate passes on the proposed target. The check while running looks for the running
    // target, finds none and asks for a break, but a child that has not started yet is started
    // first.
    EXPECT_EQ(Step(agent), kBehaviourRunning) << "the idle child starts and refuses the first break";
    // Now the child is running and can be interrupted, so the break takes effect with the failure
    // status.
    EXPECT_EQ(Step(agent), kBehaviourFailure);

    // With the running target set as well, the gate and the check while running both find a
    // character inside, so the branch starts again and stays.
    SetTarget(*m_agent, kBlackboardAttackTarget, m_other);
    EXPECT_EQ(Step(agent), kBehaviourRunning);
    EXPECT_EQ(Step(agent), kBehaviourRunning) << "the running target stays inside";
}
} // namespace triggertaskstest
