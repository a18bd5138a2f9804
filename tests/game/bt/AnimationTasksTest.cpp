// Simple animations from behaviour trees: the play request built from the
// parameters (stored and bound), waiting for the end or not, a refused
// request, the break on interruption, the two-agent handshake in both
// orders and with an interrupted waiter, the own animation set's prefix,
// the special animation handed to each running item action, the wait
// task, and the body's animation tags. Characters answer through a
// stand-in body; a play and a special animation also go through the real
// movement of the sample dweller.
#include "game/bt/tasks/AnimationTasks.h"
#include "GameTaskFixture.h"
#include "PerformanceTaskFixture.h"
#include "SimpleAnimationStandIn.h"
#include "TaskParameterTable.h"
#include "ai/speakers/SpeakerTable.h"
#include "game/bt/DravonTaskTargets.h"
#include "game/bt/GameTaskClasses.h"
#include "game/entities/DravonGameEntityBlackboard.h"
#include "game/items/VCDravonItemAction.h"
#include "game/movement/DravonSimpleAnimationRequest.h"
#include "scene/MeshEntity.h"
#include "scene/entities/EntityConstants.h"

#include <memory>
#include <string>
#include <vector>

namespace animationtaskstest
{
class AnimationTasks : public GameTaskFixture
{
protected:
    // An agent running `root`, with a stand-in animator.
    Agent& Animated(BehaviourNode* root, SimpleAnimationStandIn*& animator)
    {
        Agent& agent = MakeAgent(Own(root));
        // The agent's entity takes the raw pointer as its component; the caller gets the same
        // pointer back only to look through. It stays usable as long as that entity lives, which
        // is why a test that releases its agent first keeps the entity.
        animator = new SimpleAnimationStandIn();
        agent.entity->AddComponent(animator);
        return agent;
    }
    // The node name matters to the log checks: the task's messages end in it, so the default gives
    // "... in BTnode Wave". Parameters are set by their registered names and as text, the way the
    // registration test lists them.
    static BTTaskDravonEntityPlayAnimation* Play(const char* animation, const char* nodeName = "Wave")
    {
        auto* play = new BTTaskDravonEntityPlayAnimation();
        Set(*play, "AnimationName", animation);
        Set(*play, "Name", nodeName);
        return play;
    }
    // Two agents, each playing its half ("hug-a", "hug-b") with the other
    // as its target, waiting for it.
    struct Partners
    {
        Agent* a = nullptr;
        Agent* b = nullptr;
        SimpleAnimationStandIn* animatorA = nullptr;
        SimpleAnimationStandIn* animatorB = nullptr;
    };
    // Both agents are built before either is aimed, because each one's target is the other's
    // entity. WaitForTarget is off by default, so both nodes have to switch it on for the
    // handshake to happen.
    Partners MakePartners()
    {
        Partners partners;
        BTTaskDravonEntityPlayAnimation* playA = Play("hug-a");
        BTTaskDravonEntityPlayAnimation* playB = Play("hug-b");
        Set(*playA, "WaitForTarget", "1");
        Set(*playB, "WaitForTarget", "1");
        partners.a = &Animated(playA, partners.animatorA);
        partners.b = &Animated(playB, partners.animatorB);
        Aim(*partners.a, *partners.b);
        Aim(*partners.b, *partners.a);
        return partners;
    }
    static void Aim(Agent& agent, Agent& target)
    {
        // The play task finds its partner in the blackboard's "AttackTarget". The tag gate further
        // down reads a different variable, "ConditionAttackTarget", so this helper does not serve
        // it.
        GetEntityVariable(agent.Blackboard(), "AttackTarget")->entity =
            SafePointer<DravonGameEntity>(target.entity.get());
    }
    // The flag stands on the waiting agent's own blackboard. The partner lowers it from outside,
    // and the waiter learns from its own lowered flag that it may play.
    static bool Waiting(Agent& agent)
    {
        return agent.Blackboard().GetBool("WaitingForSynchronizedAnimation");
    }
    // A body (the collidable child) for `agent`; the agent owns it.
    static MeshEntity& GiveBody(Agent& agent)
    {
        auto* body = new MeshEntity();
        body->SetEntityKind(ENTITY_MESH);
        body->SetParent(agent.entity.get());
        return *body;
    }
    // The release pass of a running node (Finish with the interruption);
    // the agent's character lives on in the answer.
    static std::shared_ptr<DravonGameEntity> Interrupt(Agent& agent)
    {
        std::shared_ptr<DravonGameEntity> kept = agent.entity;
        Release(agent);
        return kept;
    }
};

TEST_F(AnimationTasks, TheClassesAreRegisteredWithTheirParameters)
{
    // The task classes have to be linked in before the registry is asked for them.
    LinkGameTaskClasses();
    const u32 in = kBehaviourPropertyListenable;
    // Each row gives a parameter's name, its flags and its default as text. The five rows carrying
    // `in` are the ones a tree variable may feed, and the binding test below binds exactly those.
    // "Blend Time" is registered with a space, and setting it by name needs the same spelling.
    ExpectTaskParameters("BTTaskDravonEntityPlayAnimation", {{"AnimationName", in, ""},
                                                             {"Looped", in, "0"},
                                                             {"LoopTime", in, "1.000000"},
                                                             {"PivotDriveDir", in | 0x80, nullptr},
                                                             {"WaitForCompletion", 0, "1"},
                                                             {"BreakAnimationOnNodeInterrupt", 0, "1"},
                                                             {"Blend Time", 0, "0.000000"},
                                                             {"WaitForTarget", 0, "0"},
                                                             {"Force", in, "0"},
                                                             {"SpecialItemActionAnimation", 0, "0"}});
    ExpectTaskParameters("BTTaskDravonEntityWaitForAnimation", {});
    ExpectTaskParameters("BTTaskDravonEntityAddAnimationTag", {{"Tag", in, ""}, {"Task", 0x80, nullptr}});
    ExpectTaskParameters("BTTaskDravonEntityCheckAnimationTagDecorator",
                         {{"Tag", in, ""}, {"CheckTargetInsteadOfMe", 0, "0"}, {"InvertCondition", 0, "0"}});
    EXPECT_EQ(RTTIClassRegistry::GetInstance().FindClass("BTTaskDravonEntityPlayAnimation")->GetVersion(), 2u);
}

TEST_F(AnimationTasks, ThePlayRequestCarriesTheParametersAndTheNodeWaitsForTheEndOnlyWhenAsked)
{
    // The refused row is the one to watch: although the node is told to wait, it succeeds at its
    // start, since no animation is running whose end could finish it.
    const struct
    {
        const char* what;
        bool waitForCompletion;
        bool refuse;
        i32 start;
    } cases[] = {
        {"waiting for the end", true, false, kBehaviourRunning},
        {"not waiting", false, false, kBehaviourSuccess},
        {"refused, waiting", true, true, kBehaviourSuccess},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        BTTaskDravonEntityPlayAnimation* play = Play("wave");
        // Looped, LoopTime, Blend Time and Force all get values other than their registered
        // defaults (2.5 against 1.0 for LoopTime, for instance), so a parameter that failed to
        // reach the request would show.
        Set(*play, "Looped", "1");
        Set(*play, "LoopTime", "2.5");
        Set(*play, "PivotDriveDir", "2");
        Set(*play, "Blend Time", "0.25");
        Set(*play, "Force", "1");
        Set(*play, "WaitForCompletion", c.waitForCompletion ? "1" : "0");
        SimpleAnimationStandIn* animator = nullptr;
        Agent& agent = Animated(play, animator);
        animator->m_refuse = c.refuse;
        // The log runs on through all the cases, so each one compares the count before and after
        // its step instead of expecting a total.
        const int refusals = m_log.Count("Unable to play animation wave in BTnode Wave");

        EXPECT_EQ(Step(agent), c.start);
        ASSERT_EQ(animator->m_animations.size(), 1u);
        const DravonSimpleAnimationRequest& sent = animator->m_animations[0];
        EXPECT_STREQ(sent.Name.c_str(), "wave");
        EXPECT_EQ(sent.Loop, 1);
        EXPECT_FLOAT_EQ(sent.Duration, 2.5f);
        EXPECT_EQ(sent.Pivot, 2);
        EXPECT_FLOAT_EQ(sent.BlendTime, 0.25f);
        EXPECT_EQ(sent.Force, 1);
        // No parameter of the task feeds these two fields; a plain play leaves them at 0.
        EXPECT_EQ(sent.Drive, 0);
        EXPECT_EQ(sent.StopRouteAfter, 0);
        EXPECT_EQ(m_log.Count("Unable to play animation wave in BTnode Wave") - refusals, c.refuse ? 1 : 0);
        if (c.start != kBehaviourRunning)
            continue;
        // A second update of a waiting node asks whether the animation still plays and sends
        // nothing new; the request count checked at the end is still 1.
        EXPECT_EQ(Step(agent), kBehaviourRunning);
        animator->m_playing = false;
        EXPECT_EQ(Step(agent), kBehaviourSuccess);
        // Ended by itself: nothing is stopped.
        EXPECT_EQ(animator->m_animations.size(), 1u);
    }
}

TEST_F(AnimationTasks, BoundParametersAreReadThroughTheirVariablesAndAPivotByItsName)
{
    // A bound pivot arrives as text and is matched by name: "ReverseSightDir" gives 2, "SightDir"
    // 1 and "Disabled" 0. A name that is none of these, such as "sideways", also ends at 0.
    const struct
    {
        const char* pivot;
        i32 expected;
    } cases[] = {{"ReverseSightDir", 2}, {"SightDir", 1}, {"Disabled", 0}, {"sideways", 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pivot);
        BTTaskDravonEntityPlayAnimation* play = Play("stored");
        // The stored 1 differs from the 0 expected for "Disabled" and "sideways", so those rows
        // also show that an unknown name does not fall back to the stored pivot.
        Set(*play, "PivotDriveDir", "1");
        for (const char* parameter : {"AnimationName", "Looped", "LoopTime", "PivotDriveDir", "Force"})
            Bind(*play, parameter, parameter);
        SimpleAnimationStandIn* animator = nullptr;
        Agent& agent = Animated(play, animator);
        SpeakerTable scope;
        scope.Set("AnimationName", "shrug");
        // The variables hold text, and the read converts it to the parameter's type: "true"
        // arrives as 1 in Loop, and "4" as 4.0 in Duration.
        scope.Set("Looped", "true");
        scope.Set("LoopTime", "4");
        scope.Set("PivotDriveDir", c.pivot);
        scope.Set("Force", "1");
        // The instance is given a pointer to a table local to this pass of the loop, so the
        // pointer is taken back right after the step, before the table goes out of scope.
        agent.instance->SetSpeakerTable(&scope);
        Step(agent);
        agent.instance->SetSpeakerTable(nullptr);
        ASSERT_EQ(animator->m_animations.size(), 1u);
        EXPECT_STREQ(animator->m_animations[0].Name.c_str(), "shrug");
        EXPECT_EQ(animator->m_animations[0].Loop, 1);
        EXPECT_FLOAT_EQ(animator->m_animations[0].Duration, 4.0f);
        EXPECT_EQ(animator->m_animations[0].Pivot, c.expected);
        EXPECT_EQ(animator->m_animations[0].Force, 1);
    }
}

TEST_F(AnimationTasks, AnInterruptedPlayStopsItsAnimationOnlyWhenAskedAndAlwaysWithdrawsItsWait)
{
    for (const bool breakOnInterrupt : {true, false})
    {
        SCOPED_TRACE(breakOnInterrupt);
        BTTaskDravonEntityPlayAnimation* play = Play("wave");
        Set(*play, "BreakAnimationOnNodeInterrupt", breakOnInterrupt ? "1" : "0");
        SimpleAnimationStandIn* animator = nullptr;
        Agent& agent = Animated(play, animator);
        ASSERT_EQ(Step(agent), kBehaviourRunning);
        // Raised by hand, because this node does not wait for a target and would not raise it
        // itself. The interruption has to lower it in both cases, whether or not the animation is
        // stopped.
        agent.Blackboard().SetBool("WaitingForSynchronizedAnimation", true);
        const std::shared_ptr<DravonGameEntity> character = Interrupt(agent);
        // Two requests mean the play and then its stop; one means the animation was left to run
        // on.
        ASSERT_EQ(animator->m_animations.size(), breakOnInterrupt ? 2u : 1u);
        if (breakOnInterrupt)
        {
            const DravonSimpleAnimationRequest& stop = animator->m_animations[1];
            EXPECT_TRUE(stop.Name.IsEmpty());
            EXPECT_EQ(stop.Loop, 0);
            EXPECT_FLOAT_EQ(stop.Duration, -1.0f);
            EXPECT_FALSE(animator->m_playing);
        }
        EXPECT_FALSE(character->GetAIBlackboard().GetBool("WaitingForSynchronizedAnimation"));
    }
}

// Two characters whose nodes each wait for the other: whichever starts
// first waits; the second releases it and plays at once; the first plays
// on its next update.
TEST_F(AnimationTasks, TwoAgentsStartTogetherWhicheverComesFirst)
{
    for (const bool firstIsA : {true, false})
    {
        SCOPED_TRACE(firstIsA ? "A first" : "B first");
        Partners partners = MakePartners();
        Agent& first = firstIsA ? *partners.a : *partners.b;
        Agent& second = firstIsA ? *partners.b : *partners.a;
        SimpleAnimationStandIn* firstAnimator = firstIsA ? partners.animatorA : partners.animatorB;
        SimpleAnimationStandIn* secondAnimator = firstIsA ? partners.animatorB : partners.animatorA;

        // The first to arrive finds no partner waiting, so it raises its own flag and keeps
        // running without sending a request.
        EXPECT_EQ(Step(first), kBehaviourRunning);
        EXPECT_TRUE(Waiting(first));
        EXPECT_TRUE(firstAnimator->m_animations.empty());
        // Another update before the partner arrives changes nothing: the flag is still up, so the
        // node goes on waiting.
        EXPECT_EQ(Step(first), kBehaviourRunning);
        EXPECT_TRUE(firstAnimator->m_animations.empty());

        // The second finds the first one's flag up, lowers it and plays within the same update. It
        // does not end up waiting itself, so both flags are down afterwards.
        EXPECT_EQ(Step(second), kBehaviourRunning);
        EXPECT_FALSE(Waiting(first));
        EXPECT_FALSE(Waiting(second));
        EXPECT_EQ(secondAnimator->Names(), std::vector<std::string>{firstIsA ? "hug-b" : "hug-a"});

        // The first now sees its own flag lowered and sends its half. Started by A, the order of
        // requests is "hug-b", then "hug-a"; started by B, it is the reverse.
        EXPECT_EQ(Step(first), kBehaviourRunning);
        EXPECT_EQ(firstAnimator->Names(), std::vector<std::string>{firstIsA ? "hug-a" : "hug-b"});
        firstAnimator->m_playing = false;
        EXPECT_EQ(Step(first), kBehaviourSuccess);
        Release(first);
        Release(second);
    }
}

TEST_F(AnimationTasks, AnInterruptedWaiterDoesNotHoldBackALaterPartner)
{
    Partners partners = MakePartners();
    ASSERT_EQ(Step(*partners.a), kBehaviourRunning);
    // The release must lower A's flag. Left up, it would tell B that a partner is ready, and B
    // would play its half alone.
    const std::shared_ptr<DravonGameEntity> characterA = Interrupt(*partners.a);
    EXPECT_FALSE(characterA->GetAIBlackboard().GetBool("WaitingForSynchronizedAnimation"));
    // B now comes first and waits instead of playing with a partner gone.
    EXPECT_EQ(Step(*partners.b), kBehaviourRunning);
    EXPECT_TRUE(Waiting(*partners.b));
    EXPECT_TRUE(partners.animatorB->m_animations.empty());
}

TEST_F(AnimationTasks, WaitingForATargetWithoutOneSucceedsWithItsMessage)
{
    // The agent is never aimed at anyone, so there is nobody to wait for. The node ends at once
    // with one message instead of running forever, and no animation is requested.
    BTTaskDravonEntityPlayAnimation* play = Play("hug-a", "Hug");
    Set(*play, "WaitForTarget", "1");
    SimpleAnimationStandIn* animator = nullptr;
    Agent& agent = Animated(play, animator);
    EXPECT_EQ(Step(agent), kBehaviourSuccess);
    EXPECT_TRUE(animator->m_animations.empty());
    EXPECT_EQ(m_log.Count("Unable to play synchronized animation in BTnode Hug beacuse theres no target set!"), 1);
}

TEST_F(AnimationTasks, TheOwnAnimationSetPrefixesNamesButNotTheEmptyOne)
{
    // The tag "Tamsen" puts "tamsen-" in front of a name, in lower case. The empty name has to
    // stay empty because it is what a stop request carries; with a prefix it would name an
    // animation instead.
    const struct
    {
        const char* name;
        bool tagged;
        const char* sent;
    } cases[] = {
        {"wave", true, "tamsen-wave"},
        {"wave", false, "wave"},
        {"", true, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.name) + (c.tagged ? " tagged" : ""));
        BTTaskDravonEntityPlayAnimation* play = Play(c.name);
        SimpleAnimationStandIn* animator = nullptr;
        Agent& agent = Animated(play, animator);
        if (c.tagged)
            agent.entity->AddTag(NameString("Tamsen"));
        Step(agent);
        EXPECT_EQ(animator->Names(), std::vector<std::string>{c.sent});
    }
}

// Each running action keeps the special name it was given, and a later
// request for another character's action leaves it alone; an overlong
// prefixed name is cut, not written past its buffer; an empty name clears
// the special animation; without a running action nothing changes.
TEST_F(AnimationTasks, EachRunningItemActionKeepsItsOwnSpecialAnimation)
{
    // Both actions outlive the loop, and the rows build on each other: the "jump" row expects
    // "lie" because the row before left it on the bed. Reordering the rows changes what they
    // should expect.
    VCDravonItemAction sofa(nullptr, "Sofa", Vector(0.0f, 0.0f, 0.0f, 0.0f));
    VCDravonItemAction bed(nullptr, "Bed", Vector(0.0f, 0.0f, 0.0f, 0.0f));
    // The table keeps a bare pointer into this string, so the string has to live as long as the
    // table.
    const std::string longName(300, 'x');
    const struct
    {
        const char* name;
        VCDravonItemAction* action;
        bool running;
        bool tagged;
        std::string expected;
    } requests[] = {
        {"sit", &sofa, true, true, "tamsen-sit"},
        {"lie", &bed, true, false, "lie"},
        {"jump", &bed, false, false, "lie"},
        {longName.c_str(), &bed, true, true, "tamsen-" + std::string(255 - 7, 'x')},
        {"", &bed, true, false, ""},
    };
    for (const auto& r : requests)
    {
        SCOPED_TRACE(r.expected);
        BTTaskDravonEntityPlayAnimation* play = Play(r.name);
        Set(*play, "SpecialItemActionAnimation", "1");
        SimpleAnimationStandIn* animator = nullptr;
        Agent& agent = Animated(play, animator);
        if (r.tagged)
            agent.entity->AddTag(NameString("Tamsen"));
        animator->m_itemAction.Running = r.running;
        animator->m_itemAction.Action = r.action;
        // The node succeeds at once although WaitForCompletion is on by default: the name is
        // handed to the item action, no play request is sent, and so there is no end to wait for.
        EXPECT_EQ(Step(agent), kBehaviourSuccess);
        EXPECT_TRUE(animator->m_animations.empty());
        EXPECT_EQ(std::string(r.action->m_specialAnimation.c_str()), r.expected);
        // Checked after every row. Only the first row addresses the sofa, so the later ones must
        // leave its name as it was.
        EXPECT_STREQ(sofa.m_specialAnimation.c_str(), "tamsen-sit");
        Release(agent);
    }
}

TEST_F(AnimationTasks, TheWaitRunsWhileTheSimpleAnimationPlays)
{
    SimpleAnimationStandIn* animator = nullptr;
    Agent& agent = Animated(new BTTaskDravonEntityWaitForAnimation(), animator);
    // This task starts nothing itself; it only follows whether the character's simple animation is
    // playing, so the flag is set by hand in place of a play.
    animator->m_playing = true;
    EXPECT_EQ(Step(agent), kBehaviourRunning);
    EXPECT_EQ(Step(agent), kBehaviourRunning);
    animator->m_playing = false;
    EXPECT_EQ(Step(agent), kBehaviourSuccess);
    // Nothing playing at the start: done at once.
    EXPECT_EQ(Step(agent), kBehaviourSuccess);
}

TEST_F(AnimationTasks, TheTagTaskChangesTheBodysAnimationTagsAndSucceedsWithoutABody)
{
    // Task "0" adds the tag, "1" removes it and "2" leaves the body as it was, which is why "2" is
    // tried both with and without the tag beforehand.
    const struct
    {
        const char* task;
        bool before;
        bool after;
    } cases[] = {{"0", false, true}, {"1", true, false}, {"2", true, true}, {"2", false, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.task) + (c.before ? " tagged" : ""));
        auto* task = new BTTaskDravonEntityAddAnimationTag();
        Set(*task, "Tag", "Pockets");
        Set(*task, "Task", c.task);
        Agent& agent = MakeAgent(Own(task));
        MeshEntity& body = GiveBody(agent);
        if (c.before)
            body.AddAnimationTag(NameString("Pockets"));
        EXPECT_EQ(Step(agent), kBehaviourSuccess);
        EXPECT_EQ(body.HasAnimationTag(NameString("Pockets")), c.after);
    }
    // With no mesh child there is nothing to tag, and the task still succeeds, so a sequence
    // holding it is not broken off.
    auto* task = new BTTaskDravonEntityAddAnimationTag();
    Set(*task, "Tag", "Pockets");
    Agent& bodiless = MakeAgent(Own(task));
    EXPECT_EQ(Step(bodiless), kBehaviourSuccess);
}

TEST_F(AnimationTasks, TheTagGateTestsTheAgentsOrTheTargetsBody)
{
    // An answer of 0 means the condition holds, 1 that it does not. A missing body counts as
    // untagged, so inverting turns its 1 into 0. A missing target is decided before the inversion
    // and gives 1 either way.
    const struct
    {
        const char* what;
        bool onTarget;
        bool withTarget;
        bool withBody;
        bool tagged;
        bool invert;
        i32 expected;
    } cases[] = {
        {"own tag", false, false, true, true, false, 0},
        {"own tag missing", false, false, true, false, false, 1},
        {"own tag missing, inverted", false, false, true, false, true, 0},
        {"no body", false, false, false, false, false, 1},
        {"no body, inverted", false, false, false, false, true, 0},
        {"target's tag", true, true, true, true, false, 0},
        {"target's tag, inverted", true, true, true, true, true, 1},
        {"no target", true, false, true, true, false, 1},
        {"no target, inverted", true, false, true, true, true, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto* gate = new BTTaskDravonEntityCheckAnimationTagDecorator();
        gate->AddChild(MakeScripted<ScriptedGameAction>("child", "", "2"));
        Set(*gate, "Tag", "Wounded");
        Set(*gate, "CheckTargetInsteadOfMe", c.onTarget ? "1" : "0");
        Set(*gate, "InvertCondition", c.invert ? "1" : "0");
        Agent& agent = MakeAgent(Own(gate));
        // The second character exists in every case. In the "no target" rows its body even carries
        // the tag, which shows that the gate reaches it only through the blackboard variable.
        auto* partner = new ScriptedGameAction();
        Agent& target = MakeAgent(Own(partner));
        Agent& tested = c.onTarget ? target : agent;
        if (c.withBody)
        {
            MeshEntity& body = GiveBody(tested);
            if (c.tagged)
                body.AddAnimationTag(NameString("Wounded"));
        }
        if (c.withTarget)
            GetEntityVariable(agent.Blackboard(), "ConditionAttackTarget")->entity =
                SafePointer<DravonGameEntity>(target.entity.get());
        const int missing = m_log.Count("BTTaskDravonEntityCheckTagDecorator: No attack target set");
        // The condition is asked directly, without stepping the tree, so the scripted child does
        // not run and has no part in the result.
        EXPECT_EQ(gate->CheckCondition(*agent.instance, 0), c.expected);
        // The message belongs to the missing target alone; a missing body is not logged with it.
        EXPECT_EQ(m_log.Count("BTTaskDravonEntityCheckTagDecorator: No attack target set") - missing,
                  c.onTarget && !c.withTarget ? 1 : 0);
    }
}

// The sample dweller's real movement plays the request and reports its end.
class AnimationTasksOnTheRealMovement : public PerformanceTaskFixture
{
};

TEST_F(AnimationTasksOnTheRealMovement, ThePlayRunsUntilTheDwellersAnimationEndsAndAnInterruptionStopsIt)
{
    auto* play = new BTTaskDravonEntityPlayAnimation();
    ASSERT_TRUE(play->SetPropertyFromString("AnimationName", "yawn"));
    Tree& tree = Run(m_walker.entity, play);
    ASSERT_EQ(Tick(tree), kBehaviourRunning);
    EXPECT_EQ(State(), State::SimpleAnimation);
    // Enter, idle and exit take about 1.8 s.
    i32 status = kBehaviourRunning;
    // The tree is ticked inside the predicate, so frames of the movement and updates of the tree
    // advance together. The status is kept outside the lambda to tell afterwards how the node
    // ended.
    EXPECT_TRUE(FramesUntil(
        [&]
        {
            status = Tick(tree);
            return status != kBehaviourRunning;
        },
        120));
    EXPECT_EQ(status, kBehaviourSuccess);

    // Again once it stands, broken off by the tree's release.
    ASSERT_TRUE(FramesUntil([&] { return State() == State::Idle; }, 60));
    // The finished tree is ticked again and starts its node anew, with the same parameters.
    ASSERT_EQ(Tick(tree), kBehaviourRunning);
    Frame();
    ASSERT_EQ(State(), State::SimpleAnimation);
    // BreakAnimationOnNodeInterrupt keeps its default of 1 here, so releasing the running node
    // sends the stop to the real movement.
    ReleaseTree(tree);
    // Ended at once (still on its entry, it has no exit to play), well
    // before its idle part would end.
    EXPECT_NE(State(), State::SimpleAnimation);
    EXPECT_TRUE(FramesUntil([&] { return State() == State::Idle; }, 20));
}

TEST_F(AnimationTasksOnTheRealMovement, TheSpecialAnimationGoesToTheActionTheDwellerIsAboutToRun)
{
    VCDravonItemAction sofa(nullptr, "Sofa", Vector(0.0f, 0.0f, 0.0f, 0.0f));
    auto* play = new BTTaskDravonEntityPlayAnimation();
    ASSERT_TRUE(play->SetPropertyFromString("AnimationName", "sit"));
    ASSERT_TRUE(play->SetPropertyFromString("SpecialItemActionAnimation", "1"));
    Tree& tree = Run(m_walker.entity, play);
    EXPECT_EQ(Tick(tree), kBehaviourSuccess);
    EXPECT_TRUE(sofa.m_specialAnimation.IsEmpty()) << "no action pending yet";

    // The movement now holds a pointer to an action local to this test. It has to be cleared
    // before the test body ends, because the fixture and its dweller outlive the action.
    Access::pendingAction(M()) = &sofa;
    EXPECT_EQ(Tick(tree), kBehaviourSuccess);
    EXPECT_STREQ(sofa.m_specialAnimation.c_str(), "sit");
    // Naming the special animation starts nothing: the dweller stays idle, and the name only waits
    // in the action.
    EXPECT_EQ(State(), State::Idle);
    Access::pendingAction(M()) = nullptr;
}
} // namespace animationtaskstest
