/*
 * Runs one behaviour-tree task at a time as the root of an agent in a small scene and checks both
 * its result and the targets and destinations it leaves on the blackboard. The tasks reach the kid
 * through game events, so a test steers them by rewriting the answers of a component between
 * evaluations. An evaluation writes into the condition set of blackboard entries, and running the
 * task fills the run set, which is why many checks look at the two separately. The scavenge-return
 * table and the visits system are reached through global accessors, so their contents have to be
 * cleared between cases and after each test.
 */
#include "game/bt/tasks/ChildProtectionTasks.h"
#include "SceneTaskFixture.h"
#include "game/bt/DravonTaskTargets.h"
#include "game/characters/DravonChildInteractionPointsQuery.h"
#include "game/characters/DravonChildInteractionRecord.h"
#include "game/characters/DravonChildProtectorQuery.h"
#include "game/entities/DravonGameEntityGroups.h"
#include "game/entities/DravonGameEvents.h"
#include "game/shelter/DravonScavengeReturnSystem.h"
#include "game/story/visits/DravonVisitEntry.h"
#include "game/story/visits/DravonVisitsSystem.h"
#include "game/story/visits/VisitsPoolFixture.h"

#include <map>
#include <string>
#include <vector>

// The child-protection tasks against a stand-in for the kid's child
// component (its protector and the adults' points) and the protector's
// child-protector component: the protector as target, the dweller with the
// most points (ties, kids, tags), the protector away from the scene, the
// protector question, the target test and the scored interaction.
namespace
{
// A visit that holds one dweller away.
class HeldDwellerTestVisit : public DravonVisitEntry
{
public:
    i32 GetHeldCharacterCount() const override { return 1; }
    // Matches only the one GUID, so a case can put the protector on a visit without affecting
    // other dwellers.
    bool HoldsCharacter(const SimpleGUID& guid) const override { return guid == m_held; }
    SimpleGUID m_held;
};

// The kid's child component as the tasks see it.
class KidAnswers : public DravonComponent
{
public:
    KidAnswers()
    {
        // These three subscriptions pair with the three cases in HandleGameEvent; an event added
        // to one place needs its counterpart in the other.
        SubscribeTo(DRAVON_EVENT_GETCHILDPROTECTOR);
        SubscribeTo(DRAVON_EVENT_GETCHILDINTERACTIONPOINTS);
        SubscribeTo(DRAVON_EVENT_ADDCHILDINTERACTIONPOINTS);
    }
    void HandleGameEvent(DravonComponentHost&, i32 eventId, void* payload, void*) override
    {
        // The payload arrives untyped and its real type follows from the event id alone. Each cast
        // must therefore name the type that the sender passes for that event, as nothing checks it
        // at run time.
        switch (eventId)
        {
        case DRAVON_EVENT_GETCHILDPROTECTOR:
            *static_cast<DravonChildProtectorQuery*>(payload) = Protector;
            return;
        case DRAVON_EVENT_GETCHILDINTERACTIONPOINTS:
        {
            auto& query = *static_cast<DravonChildInteractionPointsQuery*>(payload);
            // A candidate without an entry leaves the query as the sender filled it, so the task's
            // own starting value stands instead of a zero supplied here.
            const auto found = Points.find(query.Candidate);
            if (found != Points.end())
                query.Points = found->second;
            return;
        }
        case DRAVON_EVENT_ADDCHILDINTERACTIONPOINTS:
            // Stores a copy, because the payload belongs to the sender and the test reads the
            // record after the event has ended.
            Scored.push_back(*static_cast<DravonChildInteractionRecord*>(payload));
            return;
        default:
            return;
        }
    }
    // Default-constructed, it stands for a kid without a protector. The pointer and the GUID are
    // set independently, so a protector who is known but not in the scene is a null pointer beside
    // a set GUID.
    DravonChildProtectorQuery Protector;
    std::map<const DravonGameEntity*, float> Points;
    std::vector<DravonChildInteractionRecord> Scored;
};

class ChildProtectionTasks : public SceneTaskFixture
{
protected:
    void TearDown() override
    {
        // Both systems outlive the fixture, so a record or visit left here could make a dweller
        // count as away in a later test.
        GetDravonScavengeReturnSystem().Clear();
        GetDravonVisitsSystem().Clear();
        SceneTaskFixture::TearDown();
    }
    // Decorators are asked for with a scripted child, which gives them a branch to guard; plain
    // actions are created without one. Own hands the task to the fixture, so the tests never
    // delete it.
    template <class T> T* NewTask(bool withChild)
    {
        auto* task = new T();
        if (withChild)
            task->AddChild(MakeScripted<ScriptedGameAction>("child", "", "2"));
        Own(task);
        return task;
    }
    // A dweller of the running scene.
    DravonGameEntity* Dweller(const char* name, float x, const char* tag = nullptr)
    {
        DravonGameEntity* dweller = PlaceCharacter(name, Vector(x, 0.0f, 0.0f, 1.0f), DRAVON_GROUP_DWELLER);
        if (tag != nullptr)
            dweller->AddTag(NameString(tag));
        m_scene->AddDweller(dweller);
        return dweller;
    }
    // Returns a reference so that the test can change the answers after the agent exists; the next
    // event already sees the new values.
    KidAnswers& Kid(DravonGameEntity& kid)
    {
        auto* answers = new KidAnswers();
        kid.AddComponent(answers);
        return *answers;
    }
    // One byte is enough to tell the dwellers of a test apart. The value 0 is kept out of use
    // here, because the tables take it to mean a default GUID, that is, nobody.
    static SimpleGUID Guid(u8 value)
    {
        SimpleGUID guid;
        guid.m_bytes[0] = value;
        return guid;
    }
    // A record of the scavenge-return table: the dweller is out scavenging.
    static void AwayScavenging(const SimpleGUID& guid)
    {
        DravonScavengerData record;
        record.m_entityGUID = guid;
        GetDravonScavengeReturnSystem().GetTable().Add(record);
    }
    // Asks the root task for its condition only and starts nothing. This lets a test look at a
    // proposal before Step acts on it.
    static i32 Evaluate(Agent& agent) { return agent.root->CheckCondition(*agent.instance, 0); }
};
} // namespace

TEST_F(ChildProtectionTasks, TheProtectorInTheSceneBecomesTargetAndDestinationOfBothSets)
{
    DravonGameEntity* kid = Dweller("kid", 0.0f, "Kid");
    DravonGameEntity* protector = Dweller("protector", 4.0f);
    KidAnswers& answers = Kid(*kid);
    Agent& agent = MakeAgentOf(kid, *NewTask<BTTaskDravonEntityChildGetProtector>(false));

    EXPECT_EQ(Evaluate(agent), kBehaviourFailure) << "no protector";
    answers.Protector.protector = protector;
    answers.Protector.protectorGuid = Guid(7);
    ASSERT_EQ(Evaluate(agent), kBehaviourSuccess);
    EXPECT_EQ(Step(agent), kBehaviourSuccess);
    // Evaluating and then running must leave the same protector in the condition set and in the
    // run set.
    for (const char* name : {kBlackboardAttackTarget, kBlackboardConditionAttackTarget})
        EXPECT_EQ(Target(*kid, name), protector) << name;
    for (const char* name : {kBlackboardGoToDestination, kBlackboardConditionGoToDestination})
        EXPECT_FLOAT_EQ(Destination(*kid, name).transform[3].x, 4.0f) << name;

    // The protector leaves the scene: the query keeps only its GUID.
    answers.Protector.protector = nullptr;
    EXPECT_EQ(Evaluate(agent), kBehaviourFailure);
}

TEST_F(ChildProtectionTasks, AProtectorAwayIsSeenByItsGuidLateFromScavengingOrOnAVisit)
{
    DravonGameEntity* kid = Dweller("kid", 0.0f, "Kid");
    KidAnswers& answers = Kid(*kid);
    struct OutsideCase
    {
        const char* what;
        u8 guid; // 0: no protector
        bool late;
        bool visiting;
        bool checkLate;
        bool checkVisit;
        i32 expected;
    };
    // The last column is the raw condition result: 0 when the protector is found outside in a way
    // the gate was asked to check, 1 otherwise. Each reason appears once with its check on and
    // once with it off, which shows that the two switches work independently.
    const std::vector<OutsideCase> cases = {
        {"no protector", 0, false, false, true, true, 1},
        {"at home", 7, false, false, true, true, 1},
        {"late from scavenging", 7, true, false, true, true, 0},
        {"late, not asked", 7, true, false, false, true, 1},
        {"on a visit", 7, false, true, true, true, 0},
        {"on a visit, not asked", 7, false, true, true, false, 1},
        {"another dweller late", 8, false, false, true, true, 1},
    };
    for (const OutsideCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Without this reset the record from "late, not asked" would survive into "on a visit, not
        // asked", where lateness is checked again, and the result would be 0 instead of 1.
        GetDravonScavengeReturnSystem().Clear();
        GetDravonVisitsSystem().Clear();
        if (c.late)
            AwayScavenging(Guid(7));
        if (c.visiting)
            AddPoolVisit<HeldDwellerTestVisit>("Escort", true).m_held = Guid(7);
        // Here the protector is 8 and the late dweller is 9, so the table is not empty but holds
        // no match. The gate must compare GUIDs and not merely notice that somebody is late.
        if (c.guid == 8)
            AwayScavenging(Guid(9));
        // The protector is never in the scene in these cases, so the gate has only the GUID to go
        // by.
        answers.Protector.protector = nullptr;
        answers.Protector.protectorGuid = c.guid == 0 ? SimpleGUID() : Guid(c.guid);
        auto* gate = NewTask<BTTaskDravonEntityIsProtectorOutsideDecorator>(true);
        Set(*gate, "LateFromScavenge", c.checkLate ? "1" : "0");
        Set(*gate, "OnVisit", c.checkVisit ? "1" : "0");
        Agent& agent = MakeAgentOf(kid, *gate);
        EXPECT_EQ(Evaluate(agent), c.expected);
    }
}

TEST_F(ChildProtectionTasks, WithoutAProtectorTheDwellerWithMostPointsIsChosenEarlierOnTiesNeverAKid)
{
    DravonGameEntity* kid = Dweller("kid", 0.0f, "Kid");
    DravonGameEntity* low = Dweller("low", 1.0f);
    DravonGameEntity* first = Dweller("first", 2.0f, "Father");
    DravonGameEntity* tied = Dweller("tied", 3.0f);
    DravonGameEntity* otherKid = Dweller("otherKid", 4.0f, "Kid");
    KidAnswers& answers = Kid(*kid);
    // The kid itself (50) and the other kid (9) have the highest points but are passed over as
    // kids. That leaves first and tied at 5, and first wins because it joined the scene earlier.
    // The map is ordered by pointer but only used for lookups, so its order has no influence.
    answers.Points = {{kid, 50.0f}, {low, 1.0f}, {first, 5.0f}, {tied, 5.0f}, {otherKid, 9.0f}};
    struct ChoiceCase
    {
        const char* what;
        bool mostPoints;
        const char* tag;
        std::vector<const char*> exclude;
        DravonGameEntity* expected;
    };
    // Tags are tested after the choice, not while choosing. Excluding "Father" rejects first, and
    // the result is a failure even though tied has the same 5 points and no such tag; the gate
    // does not fall back to the next best.
    const std::vector<ChoiceCase> cases = {
        {"no protector, not by points", false, "", {}, nullptr},
        {"by points", true, "", {}, first},
        {"the tag applies to the chosen one", true, "Mother", {}, nullptr},
        {"the tag it carries", true, "Father", {}, first},
        {"an excluded tag", true, "", {"Sick", "Father"}, nullptr},
    };
    for (const ChoiceCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto* gate = NewTask<BTTaskDravonEntityChildGetProtectorDecorator>(true);
        Set(*gate, "GetDwellerWithMostPoints", c.mostPoints ? "1" : "0");
        Set(*gate, "Tag", c.tag);
        SetNames(*gate, "ExcludeTags", {});
        RTTIProperty* property = gate->GetRTTIClass()->FindPropertyInHierarchy("ExcludeTags");
        // The array is reached through the property's reflected address, so the cast has to match
        // the element type that the task declares for ExcludeTags.
        auto& excluded =
            *static_cast<DynarraySafe<NameString>*>(property->GetDataPointer(RTTIObjectAddress(gate)));
        for (const char* name : c.exclude)
            excluded.Add(NameString(name));
        Agent& agent = MakeAgentOf(kid, *gate);
        // The kid is shared by all cases, and Step leaves its choice in the run set. Left in
        // place, the target from "by points" would break the "only proposed" check of "the tag it
        // carries".
        SetTarget(*kid, kBlackboardConditionAttackTarget, nullptr);
        SetTarget(*kid, kBlackboardAttackTarget, nullptr);
        if (c.expected == nullptr)
        {
            EXPECT_EQ(Evaluate(agent), kBehaviourFailure);
            continue;
        }
        ASSERT_EQ(Evaluate(agent), kBehaviourSuccess);
        EXPECT_EQ(Target(*kid, kBlackboardConditionAttackTarget), c.expected);
        EXPECT_EQ(Target(*kid, kBlackboardAttackTarget), nullptr) << "only proposed";
        // Running copies the proposal into the run set, and the branch then stays active on its
        // child, hence a running result rather than a success.
        EXPECT_EQ(Step(agent), kBehaviourRunning);
        EXPECT_EQ(Target(*kid, kBlackboardAttackTarget), c.expected);
        EXPECT_FLOAT_EQ(Destination(*kid, kBlackboardGoToDestination).transform[3].x,
                        c.expected->GetGlobalPosition().x);
    }

    // Points of -1 or less never qualify.
    answers.Points = {{low, -1.0f}, {first, -3.0f}, {tied, -1.0f}};
    // The kid still has no protector, so the points alone decide. With low and tied exactly at -1
    // and first at -3, the case covers the limit itself as well as a value below it.
    auto* gate = NewTask<BTTaskDravonEntityChildGetProtectorDecorator>(true);
    Set(*gate, "GetDwellerWithMostPoints", "1");
    Agent& agent = MakeAgentOf(kid, *gate);
    EXPECT_EQ(Evaluate(agent), kBehaviourFailure);
}

TEST_F(ChildProtectionTasks, TheProtectorGateTakesItsProposalBackWhenTheBranchCannotStart)
{
    DravonGameEntity* kid = Dweller("kid", 0.0f, "Kid");
    DravonGameEntity* protector = Dweller("protector", 2.0f);
    DravonGameEntity* earlier = Dweller("earlier", -3.0f);
    KidAnswers& answers = Kid(*kid);
    answers.Protector.protector = protector;
    answers.Protector.protectorGuid = Guid(7);
    auto* gate = NewTask<BTTaskDravonEntityChildGetProtectorDecorator>(true);
    Agent& agent = MakeAgentOf(kid, *gate);
    // Fills the condition set with an older target and a matching destination at -3, so the test
    // can tell a restored value from one that was simply cleared.
    SetTarget(*kid, kBlackboardConditionAttackTarget, earlier);
    Destination(*kid, kBlackboardConditionGoToDestination).PointAt(Vector(-3.0f, 0.0f, 0.0f, 1.0f), false);

    ASSERT_EQ(Evaluate(agent), kBehaviourSuccess);
    EXPECT_EQ(Target(*kid, kBlackboardConditionAttackTarget), protector);
    // Stands in for the tree reporting that the branch could not start. The gate must remember
    // what it overwrote during the evaluation, since both the target and the destination have to
    // come back.
    gate->OnConditionFailed(*agent.instance, 0);
    EXPECT_EQ(Target(*kid, kBlackboardConditionAttackTarget), earlier);
    EXPECT_FLOAT_EQ(Destination(*kid, kBlackboardConditionGoToDestination).transform[3].x, -3.0f);

    // A proposal that replaced no target leaves none behind either.
    SetTarget(*kid, kBlackboardConditionAttackTarget, nullptr);
    ASSERT_EQ(Evaluate(agent), kBehaviourSuccess);
    gate->OnConditionFailed(*agent.instance, 0);
    EXPECT_EQ(Target(*kid, kBlackboardConditionAttackTarget), nullptr);
}

TEST_F(ChildProtectionTasks, TheProtectorQuestionAndTheTargetTestFollowTheirTables)
{
    DravonGameEntity* kid = Dweller("kid", 0.0f, "Kid");
    DravonGameEntity* protector = Dweller("protector", 2.0f);
    DravonGameEntity* stranger = Dweller("stranger", 3.0f);
    KidAnswers& answers = Kid(*kid);
    SimpleGUID protectedChild;
    // The lambda holds the GUID by reference, so each assignment in the loop below changes the
    // next answer without a new component.
    protector->AddComponent(
        new SceneTaskEventAnswer(DRAVON_EVENT_GETCHILD, [&protectedChild](void* payload)
                                 { *static_cast<SimpleGUID*>(payload) = protectedChild; }));
    for (bool invert : {false, true})
    {
        for (bool protects : {false, true})
        {
            SCOPED_TRACE(testing::Message() << "invert " << invert << " protects " << protects);
            protectedChild = protects ? Guid(3) : SimpleGUID();
            auto* gate = NewTask<BTTaskDravonEntityIsProtectorDecorator>(true);
            Set(*gate, "InvertCondition", invert ? "1" : "0");
            Agent& agent = MakeAgentOf(protector, *gate);
            // The gate passes with 0 when exactly one of the two flags is set. A dweller who
            // protects a child gets 0 normally and 1 when inverted; one who protects nobody gets
            // the reverse.
            EXPECT_EQ(Evaluate(agent), protects != invert ? 0 : 1);
        }
    }

    struct TargetCase
    {
        const char* what;
        DravonGameEntity* target;
        DravonGameEntity* protectorInScene;
        i32 expected;
    };
    // The test is a plain comparison of the two pointers, so null against null counts as a match
    // and gives 0. A target without a protector in the scene is a mismatch and gives 1.
    const std::vector<TargetCase> cases = {
        {"neither a target nor a protector", nullptr, nullptr, 0},
        {"the protector", protector, protector, 0},
        {"a stranger", stranger, protector, 1},
        {"a target, no protector in the scene", stranger, nullptr, 1},
    };
    for (const TargetCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        answers.Protector.protector = c.protectorInScene;
        SetTarget(*kid, kBlackboardConditionAttackTarget, c.target);
        for (bool invert : {false, true})
        {
            auto* gate = NewTask<BTTaskDravonEntityIsTargetMyProtectorDecorator>(true);
            Set(*gate, "InvertCondition", invert ? "1" : "0");
            Agent& agent = MakeAgentOf(kid, *gate);
            // Inverting swaps the two results: 1 - 0 gives 1 and 1 - 1 gives 0. The case with
            // neither target nor protector therefore fails when inverted.
            EXPECT_EQ(Evaluate(agent), invert ? 1 - c.expected : c.expected) << "invert " << invert;
        }
    }
}

TEST_F(ChildProtectionTasks, AnInteractionIsScoredForTheRunTargetEvenWhenItHasGone)
{
    DravonGameEntity* kid = Dweller("kid", 0.0f, "Kid");
    DravonGameEntity* adult = Dweller("adult", 1.0f);
    KidAnswers& answers = Kid(*kid);
    auto* task = NewTask<BTTaskDravonEntityChildAddInteractionPoints>(false);
    Set(*task, "InteractionName", "ReadStory");
    Agent& agent = MakeAgentOf(kid, *task);

    EXPECT_EQ(Evaluate(agent), kBehaviourFailure) << "no target";
    // Both sets are filled because the evaluation and the start are separate steps; clearing only
    // the run target further down shows which one the scoring reads.
    SetTarget(*kid, kBlackboardConditionAttackTarget, adult);
    SetTarget(*kid, kBlackboardAttackTarget, adult);
    ASSERT_EQ(Evaluate(agent), kBehaviourSuccess);
    EXPECT_EQ(Step(agent), kBehaviourSuccess);
    // Stops the test here if nothing was recorded, as the next lines index the vector.
    ASSERT_EQ(answers.Scored.size(), 1u);
    EXPECT_EQ(answers.Scored[0].Adult, adult);
    EXPECT_TRUE(answers.Scored[0].InteractionName.Equals("ReadStory"));

    // Gone between the evaluation and the start: still a success, nobody
    // scored.
    SetTarget(*kid, kBlackboardAttackTarget, nullptr);
    // Calls Start directly, so no new evaluation comes between losing the target and starting. The
    // condition set still names the adult, yet the record carries null, so the adult is taken from
    // the run set.
    EXPECT_EQ(task->Start(*agent.instance, 0), kBehaviourSuccess);
    ASSERT_EQ(answers.Scored.size(), 2u);
    EXPECT_EQ(answers.Scored[1].Adult, nullptr);
}
