// Two-character animations: the requester's phases (waiting for the
// acceptance up to the timeout, positioning through the running scene,
// playing both halves, done when its own half ends), the acceptor running
// while the request stands and ending with the requester, who stays put,
// the break tag on either side, interruptions with and without breaking
// the partner, partners that disappear or are taken by another requester.
// Characters answer through a stand-in body; one exchange runs on two
// sample dwellers with their real movement.
#include "game/bt/tasks/SynchroAnimationTasks.h"
#include "SceneTaskFixture.h"
#include "PerformanceTaskFixture.h"
#include "SimpleAnimationStandIn.h"
#include "TaskParameterTable.h"
#include "game/bt/DravonTaskTargets.h"
#include "game/bt/DravonTaskVariables.h"
#include "game/bt/GameTaskClasses.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace synchroanimationtaskstest
{
// Holds two agents with a tree each and steps them by hand, so the order of the updates is up to
// the test. The two sides meet in two places: the request variable on the acceptor's blackboard,
// with the requester's entity and a `run` number, and the partner remembered by the requester's
// entity.
class SynchroAnimationTasks : public SceneTaskFixture
{
protected:
    // Plain pointers to objects held elsewhere. Releasing an agent does not reset them, so a test
    // does not step an agent again after its release and saves beforehand what it still wants to
    // read.
    struct Pair
    {
        Agent* requester = nullptr;
        Agent* acceptor = nullptr;
        BTTaskDravonEntityStartSynchroAnimation* request = nullptr;
        BTTaskDravonEntityAcceptSynchroAnimation* accept = nullptr;
        SimpleAnimationStandIn* requesterBody = nullptr;
        SimpleAnimationStandIn* acceptorBody = nullptr;
    };

    Agent& Character(BehaviourNode* root, float x, SimpleAnimationStandIn*& body)
    {
        Agent& agent = MakeAgent(Own(root));
        // Only x differs between the characters, so distances and facings in the tests can be read
        // from x alone.
        agent.entity->SetGlobalPosition(Vector(x, 1.0f, 0.0f, 1.0f));
        body = new SimpleAnimationStandIn();
        // This component answers for movement and animation and records both; the test reads it
        // through `body` and does not delete it.
        agent.entity->AddComponent(body);
        return agent;
    }
    // A requester at x 0 aiming at an acceptor at x 3, neither started.
    Pair MakePair()
    {
        Pair pair;
        pair.request = new BTTaskDravonEntityStartSynchroAnimation();
        Set(*pair.request, "AnimationName", "hug-a");
        Set(*pair.request, "TargetAnimationName", "hug-b");
        pair.accept = new BTTaskDravonEntityAcceptSynchroAnimation();
        pair.requester = &Character(pair.request, 0.0f, pair.requesterBody);
        pair.acceptor = &Character(pair.accept, 3.0f, pair.acceptorBody);
        // Last, because it needs the acceptor's entity. No tree has been stepped yet, so a test
        // can still change properties or targets.
        Aim(*pair.requester, pair.acceptor->entity.get());
        return pair;
    }
    // Writes two variables: the proposed target, which the condition looks at, and the actual one,
    // which the start needs. The test of the missing targets sets only the first to tell them
    // apart. A null target clears both.
    static void Aim(Agent& agent, DravonGameEntity* target)
    {
        SetTarget(*agent.entity, kBlackboardConditionAttackTarget, target);
        SetTarget(*agent.entity, kBlackboardAttackTarget, target);
    }
    // The request is kept with the one who is asked, so the tests pass the acceptor here, not the
    // requester. The variable must exist on the blackboard, as the pointer is dereferenced at
    // once.
    static DravonEntityRequest& RequestOf(Agent& agent)
    {
        return *GetEntityRequestVariable(agent.Blackboard(), kBlackboardAnimationRequest);
    }
    // Requested, accepted and positioned: the next requester update plays.
    static void BringToPositioning(Pair& pair)
    {
        // The order is needed: the requester places its request, the acceptor takes it, and the
        // requester's next update sees that and sends the bodies to their places. Without the
        // acceptor's update in between, the requester would only go on waiting. A failing ASSERT
        // leaves this helper, not the test that called it.
        ASSERT_EQ(Step(*pair.requester), kBehaviourRunning);
        ASSERT_EQ(Step(*pair.acceptor), kBehaviourRunning);
        ASSERT_EQ(Step(*pair.requester), kBehaviourRunning);
        ASSERT_EQ(pair.requesterBody->m_repositions.size(), 1u);
    }
    static void BringToPlaying(Pair& pair)
    {
        BringToPositioning(pair);
        ASSERT_EQ(Step(*pair.requester), kBehaviourRunning);
        ASSERT_EQ(pair.requesterBody->Names(), std::vector<std::string>{"hug-a"});
    }
    static bool HasBreakTag(Agent& agent) { return agent.entity->HasTag(kBreakSynchroAnimationTag); }
    // The release pass (Finish with the interruption); the character lives
    // on in the answer.
    static std::shared_ptr<DravonGameEntity> Interrupt(Agent& agent)
    {
        // Copied before the release, because this pointer is what keeps the entity and its
        // components alive afterwards.
        std::shared_ptr<DravonGameEntity> kept = agent.entity;
        Release(agent);
        return kept;
    }
};

TEST_F(SynchroAnimationTasks, TheClassesAreRegisteredWithTheirParameters)
{
    LinkGameTaskClasses();
    // MakePair leaves the timeout and the distance alone, so these defaults apply in the tests
    // below: the partners are put 0.7 apart, and an unanswered request would last 1000 s.
    ExpectTaskParameters("BTTaskDravonEntityStartSynchroAnimation", {{"AnimationName", 0, ""},
                                                                     {"TargetAnimationName", 0, ""},
                                                                     {"Timeout", 0, "1000.000000"},
                                                                     {"BreakTargetAnimationOnMyBreak", 0, "0"},
                                                                     {"DistanceBetweenEntities", 0, "0.700000"},
                                                                     {"DontMoveMe", 0, "0"}});
    ExpectTaskParameters("BTTaskDravonEntityAcceptSynchroAnimation",
                         {{"BreakTargetAnimationOnMyBreak", 0, "0"}, {"DontMoveMe", 0, "0"}});
}

TEST_F(SynchroAnimationTasks, TheExchangeRunsThroughItsPhasesAndTheAcceptorEndsWithTheRequester)
{
    Pair pair = MakePair();
    DravonGameEntity& requester = *pair.requester->entity;
    DravonGameEntity& acceptor = *pair.acceptor->entity;
    // Both begin with a tag left on them. If the start did not remove it, the next update would
    // take it for a break and end the exchange with success.
    requester.AddTag(NameString(kBreakSynchroAnimationTag));
    acceptor.AddTag(NameString(kBreakSynchroAnimationTag));

    // The request: the partner kept, an old break tag dropped.
    EXPECT_EQ(Step(*pair.requester), kBehaviourRunning);
    EXPECT_EQ(requester.GetSynchroAnimationPartner(), &acceptor);
    EXPECT_FALSE(HasBreakTag(*pair.requester));
    EXPECT_EQ(RequestOf(*pair.acceptor).entity.Get(), &requester);
    // 0 means that nobody has taken the request yet. The acceptor's start puts another value
    // there, and only after that does the requester move anybody.
    EXPECT_EQ(RequestOf(*pair.acceptor).run, 0);
    // Waiting: nobody moves.
    EXPECT_EQ(Step(*pair.requester), kBehaviourRunning);
    EXPECT_TRUE(pair.requesterBody->m_repositions.empty());

    // Accepted: the acceptor's own break tag dropped too.
    EXPECT_EQ(Step(*pair.acceptor), kBehaviourRunning);
    EXPECT_FALSE(HasBreakTag(*pair.acceptor));
    EXPECT_NE(RequestOf(*pair.acceptor).run, 0);

    // Positioned about the middle, 0.7 apart along x, facing each other.
    EXPECT_EQ(Step(*pair.requester), kBehaviourRunning);
    ASSERT_EQ(pair.requesterBody->m_repositions.size(), 1u);
    ASSERT_EQ(pair.acceptorBody->m_repositions.size(), 1u);
    const DravonRepositionRequest& mine = pair.requesterBody->m_repositions[0];
    const DravonRepositionRequest& theirs = pair.acceptorBody->m_repositions[0];
    // The middle between 0 and 3 is 1.5 and half the distance is 0.35, so they go to 1.15 and
    // 1.85, each staying on its own side.
    EXPECT_NEAR(mine.To.x, 1.5f - 0.35f, 1e-5f);
    EXPECT_NEAR(theirs.To.x, 1.5f + 0.35f, 1e-5f);
    EXPECT_FLOAT_EQ(mine.Facing.x, 1.0f);
    EXPECT_FLOAT_EQ(theirs.Facing.x, -1.0f);
    EXPECT_EQ(mine.WalkThere, 1);
    EXPECT_EQ(theirs.WalkThere, 1);

    // Nothing plays while either still repositions.
    for (SimpleAnimationStandIn* moving : {pair.requesterBody, pair.acceptorBody})
    {
        // One moving body has to hold back both halves, so each is set in turn and cleared before
        // the other is tried.
        moving->m_repositioning = true;
        EXPECT_EQ(Step(*pair.requester), kBehaviourRunning);
        moving->m_repositioning = false;
    }
    EXPECT_TRUE(pair.requesterBody->m_animations.empty());
    EXPECT_TRUE(pair.acceptorBody->m_animations.empty());

    // Both halves at once, once, in the synchronised mode.
    EXPECT_EQ(Step(*pair.requester), kBehaviourRunning);
    // The loop below takes the address of each first animation, so both lists must be known to
    // hold one.
    ASSERT_EQ(pair.requesterBody->Names(), std::vector<std::string>{"hug-a"});
    ASSERT_EQ(pair.acceptorBody->Names(), std::vector<std::string>{"hug-b"});
    for (const DravonSimpleAnimationRequest* half :
         {&pair.requesterBody->m_animations[0], &pair.acceptorBody->m_animations[0]})
    {
        EXPECT_EQ(half->Loop, 0);
        EXPECT_FLOAT_EQ(half->Duration, -1.0f);
        EXPECT_EQ(half->Drive, 1);
        EXPECT_EQ(half->StopRouteAfter, 1);
        EXPECT_EQ(half->Pivot, 0);
        EXPECT_EQ(half->Force, 0);
    }
    // With both halves playing, further updates end neither side. The last check of the acceptor's
    // names shows that its half was not sent a second time.
    EXPECT_EQ(Step(*pair.acceptor), kBehaviourRunning);
    EXPECT_EQ(Step(*pair.requester), kBehaviourRunning);

    // The requester's half ends: done, the request cleared, the partner
    // forgotten; the acceptor succeeds on its next update although its own
    // half still plays, and nothing stops it.
    pair.requesterBody->m_playing = false;
    EXPECT_EQ(Step(*pair.requester), kBehaviourSuccess);
    EXPECT_EQ(RequestOf(*pair.acceptor).entity.Get(), nullptr);
    EXPECT_EQ(RequestOf(*pair.acceptor).run, 0);
    EXPECT_EQ(requester.GetSynchroAnimationPartner(), nullptr);
    EXPECT_EQ(Step(*pair.acceptor), kBehaviourSuccess);
    EXPECT_TRUE(pair.acceptorBody->m_playing);
    EXPECT_EQ(pair.acceptorBody->Names(), std::vector<std::string>{"hug-b"});
}

TEST_F(SynchroAnimationTasks, WhoStaysDecidesWhoWalksAndWhereTheyStand)
{
    // Whoever stays is the fixed point. A requester staying at 0 puts the acceptor at 0 + 0.7, and
    // an acceptor staying at 3 puts the requester at 3 - 0.7 = 2.3. If both stay, the places are
    // worked out as for a staying requester, but both walk flags are 0.
    const struct
    {
        const char* what;
        bool requesterStays;
        bool acceptorStays;
        float requesterX;
        float acceptorX;
        u8 requesterWalks;
        u8 acceptorWalks;
    } cases[] = {
        {"both move", false, false, 1.5f - 0.35f, 1.5f + 0.35f, 1, 1},
        {"the requester stays", true, false, 0.0f, 0.7f, 0, 1},
        {"the acceptor stays", false, true, 3.0f - 0.7f, 3.0f, 1, 0},
        // Neither walks; each only turns towards the other.
        {"both stay", true, true, 0.0f, 0.7f, 0, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Pair pair = MakePair();
        // Each side states its wish on its own task. Both are set before the first update, so they
        // are known by the time the places are worked out.
        Set(*pair.request, "DontMoveMe", c.requesterStays ? "1" : "0");
        Set(*pair.accept, "DontMoveMe", c.acceptorStays ? "1" : "0");
        BringToPositioning(pair);
        ASSERT_EQ(pair.acceptorBody->m_repositions.size(), 1u);
        const DravonRepositionRequest& mine = pair.requesterBody->m_repositions[0];
        const DravonRepositionRequest& theirs = pair.acceptorBody->m_repositions[0];
        EXPECT_NEAR(mine.To.x, c.requesterX, 1e-5f);
        EXPECT_NEAR(theirs.To.x, c.acceptorX, 1e-5f);
        EXPECT_EQ(mine.WalkThere, c.requesterWalks);
        EXPECT_EQ(theirs.WalkThere, c.acceptorWalks);
        EXPECT_FLOAT_EQ(mine.Facing.x, 1.0f);
        EXPECT_FLOAT_EQ(theirs.Facing.x, -1.0f);
        // Every row builds a new pair at the same two places, so the old pair is released first.
        Release(*pair.requester);
        Release(*pair.acceptor);
    }
}

TEST_F(SynchroAnimationTasks, ARequesterNobodyAcceptsFailsOnceItsTimeoutHasPassed)
{
    Pair pair = MakePair();
    Set(*pair.request, "Timeout", "1");
    ASSERT_EQ(Step(*pair.requester), kBehaviourRunning);
    // The acceptor is never stepped. 0.5 + 0.25 = 0.75 s is still below the timeout of 1 s;
    // reaching 1 s is enough to fail, it need not be exceeded.
    EXPECT_EQ(Step(*pair.requester, 0.5f), kBehaviourRunning);
    EXPECT_EQ(Step(*pair.requester, 0.25f), kBehaviourRunning);
    // 1 s waited: no longer below the timeout.
    EXPECT_EQ(Step(*pair.requester, 0.25f), kBehaviourFailure);
    EXPECT_EQ(pair.requester->entity->GetSynchroAnimationPartner(), nullptr);
    // The request is withdrawn as well, so an acceptor that looked later would find nothing to
    // accept.
    EXPECT_EQ(RequestOf(*pair.acceptor).entity.Get(), nullptr);
    EXPECT_TRUE(pair.requesterBody->m_repositions.empty());
}

TEST_F(SynchroAnimationTasks, TheBreakTagOnTheRequesterEndsAnyPhaseWithSuccess)
{
    // `reach` brings a new pair into the phase. The lambdas capture nothing, which is why they fit
    // a plain function pointer.
    const struct
    {
        const char* phase;
        void (*reach)(Pair&);
    } cases[] = {
        {"waiting", [](Pair& pair) { ASSERT_EQ(Step(*pair.requester), kBehaviourRunning); }},
        {"positioning",
         [](Pair& pair)
         {
             BringToPositioning(pair);
             // Still on its way: the halves wait.
             pair.acceptorBody->m_repositioning = true;
         }},
        {"playing", [](Pair& pair) { BringToPlaying(pair); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.phase);
        Pair pair = MakePair();
        c.reach(pair);
        pair.requester->entity->AddTag(NameString(kBreakSynchroAnimationTag));
        // Differs with the phase, 0 before the halves play and 1 while they do, so the check below
        // is for exactly one more request.
        const size_t before = pair.requesterBody->m_animations.size();
        EXPECT_EQ(Step(*pair.requester), kBehaviourSuccess);
        ASSERT_EQ(pair.requesterBody->m_animations.size(), before + 1);
        // A stop is an animation request with an empty name. It is sent in every phase, even when
        // no half has begun yet.
        EXPECT_TRUE(pair.requesterBody->m_animations.back().Name.IsEmpty());
        EXPECT_FLOAT_EQ(pair.requesterBody->m_animations.back().Duration, -1.0f);
        EXPECT_EQ(RequestOf(*pair.acceptor).entity.Get(), nullptr);
        Release(*pair.requester);
        Release(*pair.acceptor);
    }
}

TEST_F(SynchroAnimationTasks, AnInterruptedRequesterBreaksTheAcceptorsHalfOnlyWhenAsked)
{
    for (const bool breakTarget : {true, false})
    {
        SCOPED_TRACE(breakTarget);
        Pair pair = MakePair();
        Set(*pair.request, "BreakTargetAnimationOnMyBreak", breakTarget ? "1" : "0");
        BringToPlaying(pair);
        ASSERT_EQ(Step(*pair.acceptor), kBehaviourRunning);
        SimpleAnimationStandIn* requesterBody = pair.requesterBody;
        // The returned pointer keeps the character alive, so its partner and the state of its body
        // can be read after its tree is gone.
        const std::shared_ptr<DravonGameEntity> requester = Interrupt(*pair.requester);

        EXPECT_EQ(requester->GetSynchroAnimationPartner(), nullptr);
        EXPECT_EQ(RequestOf(*pair.acceptor).entity.Get(), nullptr);
        // The requester only leaves a tag on its partner. The acceptor finds it in its next update
        // and stops its own half then.
        EXPECT_EQ(HasBreakTag(*pair.acceptor), breakTarget);
        // The option decides about the requester's own half too: without it the interrupted
        // animation is left playing.
        EXPECT_EQ(requesterBody->m_playing, !breakTarget);
        // Success in both rows, since the request has been cleared either way; the tag only
        // decides whether the half is stopped.
        EXPECT_EQ(Step(*pair.acceptor), kBehaviourSuccess);
        // Broken: the acceptor stops its own half; else it plays on.
        EXPECT_EQ(pair.acceptorBody->m_playing, !breakTarget);
        const std::vector<std::string> expected =
            breakTarget ? std::vector<std::string>{"hug-b", ""} : std::vector<std::string>{"hug-b"};
        EXPECT_EQ(pair.acceptorBody->Names(), expected);
        Release(*pair.acceptor);
    }
}

TEST_F(SynchroAnimationTasks, AnInterruptedAcceptorBreaksTheRequesterOnlyWhenAsked)
{
    for (const bool breakTarget : {true, false})
    {
        SCOPED_TRACE(breakTarget);
        Pair pair = MakePair();
        Set(*pair.accept, "BreakTargetAnimationOnMyBreak", breakTarget ? "1" : "0");
        BringToPlaying(pair);
        // The kept pointer matters for the row without the break. The acceptor's tree is gone but
        // its entity still exists, so the requester runs on; if the entity went too, the requester
        // would fail as in the test of the disappearing acceptor.
        const std::shared_ptr<DravonGameEntity> acceptor = Interrupt(*pair.acceptor);
        EXPECT_EQ(HasBreakTag(*pair.requester), breakTarget);
        EXPECT_EQ(Step(*pair.requester), breakTarget ? kBehaviourSuccess : kBehaviourRunning);
        EXPECT_EQ(pair.requesterBody->m_playing, !breakTarget);
        Release(*pair.requester);
    }
}

TEST_F(SynchroAnimationTasks, MissingTargetsRequestsAndPartnersFailTheirSide)
{
    // No proposed target: the requester is not even started.
    Pair pair = MakePair();
    Aim(*pair.requester, nullptr);
    // Asked directly on the node, so that the condition is tested apart from the start.
    EXPECT_EQ(pair.request->CheckCondition(*pair.requester->instance, 0), kBehaviourFailure);
    // Proposed, but none to run with.
    SetTarget(*pair.requester->entity, kBlackboardConditionAttackTarget, pair.acceptor->entity.get());
    // The condition passes now, and it is the start that fails for want of an actual target. It
    // must leave no partner behind.
    EXPECT_EQ(Step(*pair.requester), kBehaviourFailure);
    EXPECT_EQ(pair.requester->entity->GetSynchroAnimationPartner(), nullptr);

    // No request, or one whose requester is gone: the acceptor does not start.
    EXPECT_EQ(pair.accept->CheckCondition(*pair.acceptor->instance, 0), kBehaviourFailure);
    // Called directly because the failed condition would keep a tree from getting this far.
    EXPECT_EQ(pair.accept->Start(*pair.acceptor->instance, 0), kBehaviourFailure);
    {
        // The entity lives only in this block. Inside it the condition passes; after its end the
        // pointer in the request reads as null and the same condition fails.
        auto gone = std::make_unique<DravonGameEntity>();
        RequestOf(*pair.acceptor).entity = SafePointer<DravonGameEntity>(gone.get());
        EXPECT_EQ(pair.accept->CheckCondition(*pair.acceptor->instance, 0), kBehaviourSuccess);
    }
    EXPECT_EQ(pair.accept->CheckCondition(*pair.acceptor->instance, 0), kBehaviourFailure);
    // None of the attempts has marked the request as taken.
    EXPECT_EQ(RequestOf(*pair.acceptor).run, 0);
}

TEST_F(SynchroAnimationTasks, AnAcceptorThatDisappearsFailsTheRequesterInEveryPhase)
{
    const struct
    {
        const char* phase;
        void (*reach)(Pair&);
    } cases[] = {
        {"waiting", [](Pair& pair) { ASSERT_EQ(Step(*pair.requester), kBehaviourRunning); }},
        {"positioning", [](Pair& pair) { BringToPositioning(pair); }},
        {"playing", [](Pair& pair) { BringToPlaying(pair); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.phase);
        Pair pair = MakePair();
        c.reach(pair);
        // Unlike after Interrupt, nobody keeps the entity here, so the partner really is gone by
        // the requester's next update.
        Release(*pair.acceptor);
        EXPECT_EQ(Step(*pair.requester), kBehaviourFailure);
        EXPECT_EQ(pair.requester->entity->GetSynchroAnimationPartner(), nullptr);
        Release(*pair.requester);
    }
}

TEST_F(SynchroAnimationTasks, ASecondRequesterTakesTheAcceptorAndTheFirstLeavesItsRequestAlone)
{
    Pair pair = MakePair();
    SimpleAnimationStandIn* otherBody = nullptr;
    // Has no animation names, as this exchange is followed only as far as the positioning.
    auto* otherRequest = new BTTaskDravonEntityStartSynchroAnimation();
    Agent& other = Character(otherRequest, 6.0f, otherBody);
    Aim(other, pair.acceptor->entity.get());

    ASSERT_EQ(Step(*pair.requester), kBehaviourRunning);
    // The acceptor has room for one request, so the later requester replaces the earlier one; the
    // order of these two updates decides who wins.
    ASSERT_EQ(Step(other), kBehaviourRunning);
    ASSERT_EQ(RequestOf(*pair.acceptor).entity.Get(), other.entity.get());
    ASSERT_EQ(Step(*pair.acceptor), kBehaviourRunning);

    // The first requester finds another entity in the request and fails. On its way out it must
    // not clear a request that is no longer its own, because that would end the newer exchange,
    // which has already been accepted.
    EXPECT_EQ(Step(*pair.requester), kBehaviourFailure);
    EXPECT_TRUE(pair.requesterBody->m_repositions.empty());
    EXPECT_EQ(RequestOf(*pair.acceptor).entity.Get(), other.entity.get());
    EXPECT_NE(RequestOf(*pair.acceptor).run, 0);
    // The newer exchange goes on.
    EXPECT_EQ(Step(other), kBehaviourRunning);
    EXPECT_EQ(otherBody->m_repositions.size(), 1u);
}

// Two sample dwellers with their real movement, in the running scene: the
// scene places them and their movement plays both halves.
class SynchroAnimationOnTheRealMovement : public PerformanceTaskFixture
{
};

TEST_F(SynchroAnimationOnTheRealMovement, TwoDwellersMeetPlayTheirHalvesAndBothSucceed)
{
    const Walker other = SpawnAtNode(G[2]);
    ASSERT_NE(other.entity, nullptr);
    MeshEntity* otherBody = other.entity->GetCollidableChild();
    ASSERT_NE(otherBody, nullptr);
    DravonGameEntity* requester = m_walker.entity;
    DravonGameEntity* acceptor = other.entity;
    // They have to begin farther apart than the final distance, otherwise the 0.7 at the end would
    // not show that they were moved.
    ASSERT_GT(std::fabs(acceptor->GetGlobalPosition().x - requester->GetGlobalPosition().x), 0.7f);
    // Both target variables are needed here too: one for the condition, one for the start.
    for (const char* variable : {"ConditionAttackTarget", "AttackTarget"})
        GetEntityVariable(requester->GetAIBlackboard(), variable)->entity = SafePointer<DravonGameEntity>(acceptor);

    auto* request = new BTTaskDravonEntityStartSynchroAnimation();
    // SetPropertyFromString reports whether it worked, so a name that no longer matches stops the
    // test here and not as a missing animation later.
    ASSERT_TRUE(request->SetPropertyFromString("AnimationName", "yawn"));
    ASSERT_TRUE(request->SetPropertyFromString("TargetAnimationName", "wince"));
    Tree& requesterTree = Run(requester, request);
    Tree& acceptorTree = Run(acceptor, new BTTaskDravonEntityAcceptSynchroAnimation());

    // The requester goes first, so the acceptor finds the request in the same round.
    i32 requesterStatus = Tick(requesterTree);
    i32 acceptorStatus = Tick(acceptorTree);
    ASSERT_EQ(requesterStatus, kBehaviourRunning);
    ASSERT_EQ(acceptorStatus, kBehaviourRunning);
    bool bothPlayed = false;
    i32 frames = 0;
    // The 300 frames are a cap: if the exchange gets stuck, the loop still ends and the checks
    // below report the side that is still running.
    for (; frames < 300 && (requesterStatus == kBehaviourRunning || acceptorStatus == kBehaviourRunning);
         ++frames)
    {
        // Scene and bodies advance before the trees, so the tasks judge the movement and animation
        // of the current frame.
        Step();
        m_body->Animate();
        otherBody->Animate();
        // A tree that has ended is not ticked again, which keeps its final status for the checks
        // after the loop.
        if (requesterStatus == kBehaviourRunning)
            requesterStatus = Tick(requesterTree);
        if (acceptorStatus == kBehaviourRunning)
            acceptorStatus = Tick(acceptorTree);
        // Stays true once both names have been seen in the same frame, since the loop goes on
        // afterwards. Two halves playing one after the other would not pass.
        bothPlayed = bothPlayed || (requester->GetLastAnimationName() == NameString("yawn") &&
                                    acceptor->GetLastAnimationName() == NameString("wince"));
    }
    EXPECT_EQ(requesterStatus, kBehaviourSuccess) << m_log.All();
    EXPECT_EQ(acceptorStatus, kBehaviourSuccess);
    EXPECT_TRUE(bothPlayed);
    // The walk into place and the requester's whole half ("yawn": about
    // 1.8 s) took their time.
    EXPECT_GT(static_cast<float>(frames) * kFrame, 1.8f);
    // Placed 0.7 apart along x, facing each other.
    EXPECT_NEAR(std::fabs(acceptor->GetGlobalPosition().x - requester->GetGlobalPosition().x), 0.7f, 0.05f);
    EXPECT_EQ(requester->GetSynchroAnimationPartner(), nullptr);
}
} // namespace synchroanimationtaskstest
