// The go-to request on the two-storey graph: sample dwellers sent through
// their host with requests of every option and from the states that treat
// them differently, with item actions and a link evaluator of the real
// script host where a request needs them.
#include "game/characters/DravonSpeechRequest.h"
#include "game/entities/RecordingComponent.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/VCDravonItemAction.h"
#include "game/movement/DravonMovementOccupancy.h"
#include "game/movement/RouteWalkFixture.h"
#include "game/movement/VCDravonWalkingLinkEvaluator.h"
#include "game/script/GameScriptPackage.h"
#include "scene/animation/AnimationParams.h"
#include "script/LuaScriptCalls.h"
#include "script/LuaWrapper.h"
#include "script/ScriptCallInterface.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
using State = DravonMovementState::Value;
namespace Mode = DravonGoToMode;

// "GoToAction" lets itself be begun and tells the tag changes of its owner;
// "GoToGate" is a link evaluator that tells each question and lets
// everyone through.
constexpr const char* kGoToScript = R"(
heard = {}
function GoToAction:IsEnabled(user) return true end
function GoToAction:OnTagChange(tag, removed)
  heard[#heard + 1] = tostring(tag) .. (removed and '-' or '+')
end
function GoToGate:Evaluate(walker, forwards)
  heard[#heard + 1] = 'Evaluate'
  return true
end
)";

class MovementGoTo : public RouteWalkFixture
{
protected:
    void SetUp() override
    {
        VCDravonItemAction::ForgetFailedHooks();
        VCDravonWalkingLinkEvaluator::ForgetScriptFailures();
        m_previousCalls = ScriptCallInterface::GetInstalled();
        ScriptCallInterface::Install(&GetLuaScriptCalls());
        ASSERT_TRUE(g_luaWrapper.Init());
        OpenGameScriptPackage(g_luaWrapper.GetState());
        g_luaWrapper.RegisterClass(VCDravonItemAction::kRTTIClassName, nullptr);
        g_luaWrapper.RegisterClass("GoToAction", VCDravonItemAction::kRTTIClassName);
        g_luaWrapper.RegisterClass("GoToGate", VCDravonWalkingLinkEvaluator::kRTTIClassName);
        ASSERT_TRUE(g_luaWrapper.ExecuteString(kGoToScript));
        RouteWalkFixture::SetUp();
        if (HasFatalFailure())
            return;
        m_walker = SpawnAtNode(G[0]);
        ASSERT_NE(m_walker.movement, nullptr);
        m_log.Clear();
        Heard();
    }

    void TearDown() override
    {
        m_owners.clear();
        RouteWalkFixture::TearDown();
        g_luaWrapper.Close();
        ScriptCallInterface::Install(m_previousCalls);
        VCDravonWalkingLinkEvaluator::ForgetScriptFailures();
        VCDravonItemAction::ForgetFailedHooks();
    }

    // An action of "GoToAction" on a fresh owner item at `position`, tagged
    // with `tags`; the owner lives until the test ends.
    VCDravonItemAction* MakeAction(const Vector& position, std::initializer_list<const char*> tags)
    {
        auto owner = std::make_unique<DravonItemEntity>();
        Matrix placement = Matrix::ONE;
        placement[3] = position;
        owner->SetGlobalLocationMatrix(placement);
        VCDravonItemAction* action = owner->AddAction("GoToAction", Vector(0.0f, 0.0f, 0.0f, 0.0f));
        EXPECT_NE(action, nullptr);
        for (const char* tag : tags)
        {
            if (action != nullptr)
                action->AddTag(NameString(tag));
        }
        m_owners.push_back(std::move(owner));
        return action;
    }

    // What the scripts heard so far, ", "-separated; emptied.
    static std::string Heard()
    {
        if (!g_luaWrapper.ExecuteString("return table.concat(heard, ', ')", 1))
            return "(no transcript)";
        std::string text = g_luaWrapper.ToString(-1);
        g_luaWrapper.Pop(1);
        g_luaWrapper.ExecuteString("heard = {}");
        return text;
    }

    Movement& Moving() { return *m_walker.movement; }
    DravonGameEntity& Entity() { return *m_walker.entity; }
    const DravonRoutePoint& LastPoint() { return RouteOf(m_walker)[RouteOf(m_walker).Size() - 1]; }

    Walker m_walker;
    std::vector<std::unique_ptr<DravonItemEntity>> m_owners;

private:
    ScriptCallInterface* m_previousCalls = nullptr;
};

void ExpectNear(const Vector& actual, const Vector& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1.0e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1.0e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1.0e-4f);
}
} // namespace

// Every request of the table starts from a dweller standing on G0 in the
// row's state and goes to G4 (four plain steps along the ground floor)
// unless the row says otherwise.
TEST_F(MovementGoTo, RequestsByStateAndOption)
{
    const Vector unanswered(-7.0f, -7.0f, -7.0f, 1.0f);
    const Vector far(40.0f, 1.0f, 30.0f, 1.0f);
    struct Row
    {
        const char* name;
        std::function<void(DravonMoveRequest&)> prepare;
        std::function<void(const DravonMoveRequest&)> check;
    };
    const std::vector<Row> rows = {
        {"plain, from standing", [](DravonMoveRequest&) {},
         [this](const DravonMoveRequest& r)
         {
             EXPECT_TRUE(r.PathFound);
             ExpectNear(r.ResultPosition, PositionOf(G[4]));
             EXPECT_EQ(RouteNodesOf(m_walker), (std::vector<i32>{G[1], G[2], G[3], G[4]}));
             EXPECT_EQ(StateOf(m_walker), State::RouteStart);
             EXPECT_EQ(RouteIndexOf(m_walker), -1);
             EXPECT_TRUE(Access::isFollowingRoute(Moving()));
             EXPECT_EQ(Access::goToMode(Moving()), Mode::WALK);
             // The destination node is reserved and counted.
             EXPECT_EQ(Access::reservedDestinationNode(Moving()), G[4]);
             EXPECT_EQ(DravonMovementOccupancy::GetDestinationCount(G[4]), 1);
             EXPECT_FALSE(Access::requestStored(Moving()));
         }},
        {"failed: nothing leads there", [far](DravonMoveRequest& r) { r.DestinationTransform[3] = far; },
         [this, unanswered](const DravonMoveRequest& r)
         {
             EXPECT_FALSE(r.PathFound);
             ExpectNear(r.ResultPosition, unanswered);
             EXPECT_TRUE(RouteOf(m_walker).IsEmpty());
             EXPECT_EQ(StateOf(m_walker), State::Idle);
             EXPECT_FALSE(Access::isFollowingRoute(Moving()));
             EXPECT_EQ(Access::reservedDestinationNode(Moving()), -1);
         }},
        {"a heritage carrier walks where it was sent to run",
         [this](DravonMoveRequest& r)
         {
             Entity().AddTag(NameString("HeritageCarrier"));
             r.GoToMode = Mode::RUN_DOWN;
             r.DestinationTransform[3] = PositionOf(G[8]);
         },
         [this](const DravonMoveRequest& r)
         {
             EXPECT_TRUE(r.PathFound);
             EXPECT_EQ(r.GoToMode, Mode::WALK_DOWN);
             EXPECT_EQ(Access::goToMode(Moving()), Mode::WALK_DOWN);
             const std::string line =
                 std::string("[HeritageCarrier] overriding GOTOMODE RUN_DOWN -> WALK_DOWN for ") +
                 Entity().GetName().c_str();
             EXPECT_TRUE(m_log.Contains(line.c_str())) << m_log.All();
         }},
        {"a stop distance beyond the whole path leaves no route",
         [](DravonMoveRequest& r) { r.StopDistance = 10.0f; },
         [this](const DravonMoveRequest& r)
         {
             EXPECT_TRUE(r.PathFound);
             EXPECT_TRUE(RouteOf(m_walker).IsEmpty());
             ExpectNear(r.ResultPosition, Entity().GetGlobalPosition());
         }},
        {"a stop distance inside the path ends the route that far before",
         [](DravonMoveRequest& r) { r.StopDistance = 1.5f; },
         [this](const DravonMoveRequest& r)
         {
             EXPECT_EQ(RouteNodesOf(m_walker), (std::vector<i32>{G[1], G[2], G[3]}));
             ExpectNear(LastPoint().Position, Vector(2.5f, 1.0f, 0.0f, 1.0f));
             ExpectNear(r.ResultPosition, Vector(2.5f, 1.0f, 0.0f, 1.0f));
             EXPECT_FLOAT_EQ(Access::stopDistance(Moving()), 1.5f);
         }},
        {"a destination beside the start keeps only the route's end",
         [](DravonMoveRequest& r) { r.DestinationTransform[3] = Vector(0.2f, 1.0f, 0.0f, 1.0f); },
         [this](const DravonMoveRequest& r)
         {
             EXPECT_TRUE(r.PathFound);
             ASSERT_EQ(RouteOf(m_walker).Size(), 1);
             EXPECT_NEAR(LastPoint().Position.x, 0.2f, 1.0e-4f);
         }},
        {"a short run from a standstill is walked",
         [this](DravonMoveRequest& r)
         {
             r.GoToMode = Mode::RUN;
             r.DestinationTransform[3] = PositionOf(G[2]);
         },
         [this](const DravonMoveRequest&) { EXPECT_EQ(Access::goToMode(Moving()), Mode::WALK); }},
        {"a short run may be kept",
         [this](DravonMoveRequest& r)
         {
             r.GoToMode = Mode::RUN;
             r.KeepRunOnShortPath = true;
             r.DestinationTransform[3] = PositionOf(G[2]);
         },
         [this](const DravonMoveRequest&) { EXPECT_EQ(Access::goToMode(Moving()), Mode::RUN); }},
        {"a long run runs",
         [this](DravonMoveRequest& r)
         {
             r.GoToMode = Mode::RUN;
             r.DestinationTransform[3] = PositionOf(G[8]);
         },
         [this](const DravonMoveRequest&)
         {
             EXPECT_EQ(Access::goToMode(Moving()), Mode::RUN);
             EXPECT_EQ(Access::previousGoToMode(Moving()), Mode::WALK);
         }},
        {"an exact destination moves the route's end onto it",
         [](DravonMoveRequest& r)
         {
             r.ExactDestination = true;
             r.DestinationTransform[3] = Vector(3.6f, 1.4f, 0.0f, 1.0f);
         },
         [this](const DravonMoveRequest& r)
         {
             ExpectNear(LastPoint().Position, Vector(3.6f, 1.4f, 0.0f, 1.0f));
             ExpectNear(r.ResultPosition, Vector(3.6f, 1.4f, 0.0f, 1.0f));
             EXPECT_EQ(LastPoint().Flags & Movement::kRoutePointLeadsToAction, 0);
         }},
        {"a turn at the end keeps the facing asked for",
         [](DravonMoveRequest& r)
         {
             r.TurnAtEnd = true;
             r.DestinationTransform[2] = Vector(-1.0f, 0.0f, 0.0f, 0.0f);
         },
         [this](const DravonMoveRequest&)
         {
             EXPECT_TRUE(Access::turnAtEnd(Moving()));
             ExpectNear(Access::finalFacing(Moving()), Vector(-1.0f, 0.0f, 0.0f, 0.0f));
         }},
        {"door modes that resume keep the request", [](DravonMoveRequest& r) { r.DoorMode = 0x40; },
         [this](const DravonMoveRequest&)
         {
             EXPECT_TRUE(Access::requestStored(Moving()));
             EXPECT_EQ(Access::currentMoveRequest(Moving()).DoorMode, 0x40u);
             EXPECT_EQ(Access::doorMode(Moving()), 0x40);
         }},
        {"ignored while blocked", [this](DravonMoveRequest&) { Access::movementBlocked(Moving()) = true; },
         [this, unanswered](const DravonMoveRequest& r)
         {
             EXPECT_TRUE(r.PathFound);
             ExpectNear(r.ResultPosition, unanswered);
             EXPECT_TRUE(RouteOf(m_walker).IsEmpty());
             EXPECT_EQ(StateOf(m_walker), State::Idle);
         }},
        {"ignored by a dweller too tired to walk",
         [this](DravonMoveRequest&)
         {
             DravonItemEntity::From(&Entity())->SetParameterValue(NameString("Tired"), 0.0f,
                                                                  MovementGoTo::kSampleInstantSleepLevel);
         },
         [this, unanswered](const DravonMoveRequest& r)
         {
             EXPECT_TRUE(r.PathFound);
             ExpectNear(r.ResultPosition, unanswered);
             EXPECT_EQ(StateOf(m_walker), State::Idle);
         }},
        {"ignored in close combat",
         [this](DravonMoveRequest&) { Access::movementState(Moving()) = State::CloseCombatAttack; },
         [this, unanswered](const DravonMoveRequest& r)
         {
             EXPECT_TRUE(r.PathFound);
             ExpectNear(r.ResultPosition, unanswered);
             EXPECT_EQ(StateOf(m_walker), State::CloseCombatAttack);
             EXPECT_FALSE(Access::isFollowingRoute(Moving()));
         }},
        {"an attack gives way to the route",
         [this](DravonMoveRequest&) { Access::movementState(Moving()) = State::Attack; },
         [this](const DravonMoveRequest&)
         {
             EXPECT_EQ(StateOf(m_walker), State::RouteStart);
             EXPECT_EQ(RouteIndexOf(m_walker), -1);
         }},
        {"an action's idle stays and the route waits at its start",
         [this](DravonMoveRequest&) { Access::movementState(Moving()) = State::ActionIdle; },
         [this](const DravonMoveRequest&)
         {
             EXPECT_EQ(StateOf(m_walker), State::ActionIdle);
             EXPECT_EQ(RouteIndexOf(m_walker), 0);
             EXPECT_EQ(Access::previousLinkType(Moving()), -1);
         }},
        {"interruptible timed suffering ends into the route",
         [this](DravonMoveRequest&)
         {
             Access::movementState(Moving()) = State::SufferTimed;
             Access::sufferInterruptible(Moving()) = true;
             Access::sufferState(Moving()) = Movement::kSuffering;
         },
         [this](const DravonMoveRequest&)
         {
             EXPECT_EQ(StateOf(m_walker), State::RouteStart);
             EXPECT_EQ(Access::sufferState(Moving()), Movement::kSufferEnded);
         }},
        {"other timed suffering goes on and walks afterwards",
         [this](DravonMoveRequest&)
         {
             Access::movementState(Moving()) = State::SufferTimed;
             Access::sufferState(Moving()) = Movement::kSuffering;
         },
         [this](const DravonMoveRequest&)
         {
             EXPECT_EQ(StateOf(m_walker), State::SufferTimed);
             EXPECT_EQ(Access::stateAfterSuffer(Moving()), State::RouteStart);
         }},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        DravonMovementOccupancy::Clear();
        m_walker = SpawnAtNode(G[0]);
        ASSERT_NE(m_walker.movement, nullptr);
        m_log.Clear();
        DravonMoveRequest request = RequestTo(G[4]);
        request.PathFound = true;
        request.ResultPosition = unanswered;
        row.prepare(request);
        SendGoTo(m_walker, request);
        row.check(request);
    }
}

TEST_F(MovementGoTo, AnItemActionsRouteEndsAtItsPositionAndLeadsToIt)
{
    const Vector place(3.6f, 1.4f, 0.0f, 1.0f);
    for (const bool exact : {true, false})
    {
        SCOPED_TRACE(exact ? "exact" : "no exact position required");
        VCDravonItemAction* action =
            MakeAction(place, exact ? std::initializer_list<const char*>{}
                                    : std::initializer_list<const char*>{"NoExactPositionRequired"});
        ASSERT_NE(action, nullptr);
        DravonMoveRequest request = RequestTo(G[4]);
        request.DestinationTransform[3] = place;
        request.TargetItemAction = action;
        ASSERT_TRUE(SendGoTo(m_walker, request));
        EXPECT_EQ(Access::pendingAction(Moving()).Get(), action);
        EXPECT_FALSE(Access::canBreakMovementToAction(Moving()));
        EXPECT_EQ(Access::exactActionPosition(Moving()), exact);
        ExpectNear(Access::actionTransform(Moving())[3], place);
        EXPECT_NE(LastPoint().Flags & Movement::kRoutePointLeadsToAction, 0);
        ExpectNear(Access::actionStartPosition(Moving()), LastPoint().Position);
        if (exact)
            ExpectNear(LastPoint().Position, place);
        else
            EXPECT_NEAR(LastPoint().Position.y, 1.0f, 1.0e-4f);
        // A walk to an action reserves no destination node.
        EXPECT_EQ(Access::reservedDestinationNode(Moving()), -1);
    }
}

// An entrance is used by running out through it: the route's end turns to
// the entrance's side of the scene (away from its centre) and runs on 15
// points past it, whatever exactness the action asks for.
TEST_F(MovementGoTo, AnEntranceRunsOutFifteenPointsOnItsSide)
{
    const float centre = m_scene->GetSceneCenter().x;
    struct Case
    {
        const char* name;
        float ownerX;
        i32 destination;
        float lastX;
        i32 points;
    } cases[] = {
        // Outwards along the route: it runs on from its end.
        {"beyond the route's end", centre + 8.0f, G[8], 8.0f + 15.0f, 8 + 15},
        // Outwards against the route: every point going the other way is
        // dropped, and the one left moves to the character's x.
        {"behind the character", centre - 1.0f, G[4], 0.0f - 15.0f, 1 + 15},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        VCDravonItemAction* action = MakeAction(Vector(c.ownerX, 1.0f, 0.0f, 1.0f), {"UseEntrance"});
        ASSERT_NE(action, nullptr);
        DravonMoveRequest request = RequestTo(c.destination);
        request.TargetItemAction = action;
        ASSERT_TRUE(SendGoTo(m_walker, request));
        const Dynarray<DravonRoutePoint>& route = RouteOf(m_walker);
        ASSERT_EQ(route.Size(), c.points);
        EXPECT_NEAR(LastPoint().Position.x, c.lastX, 1.0e-4f);
        const float step = c.lastX > 0.0f ? 1.0f : -1.0f;
        for (i32 i = route.Size() - 15; i < route.Size(); ++i)
            EXPECT_NEAR(route[i].Position.x - route[i - 1].Position.x, step, 1.0e-4f) << i;
        EXPECT_NE(LastPoint().Flags & Movement::kRoutePointLeadsToAction, 0);
        ExpectNear(Access::actionStartPosition(Moving()), LastPoint().Position);
    }
}

// "CheckPath": an action reached just past a door is walked to beyond it,
// as far again past the route's end as that lies past the door.
TEST_F(MovementGoTo, ACheckedPathEndingJustPastADoorRunsOnBeyondIt)
{
    DravonSpecialNodeRecord* record = World().GetSpecialNodeRecord(G[5], false);
    ASSERT_NE(record, nullptr);
    DravonGameEntity* door = record->Door.Get();
    ASSERT_NE(door, nullptr);
    door->SetGlobalPosition(PositionOf(G[5]));
    for (const i32 node : {G[6], G[8]})
    {
        SCOPED_TRACE(node == G[6] ? "one past the door" : "three past it");
        VCDravonItemAction* action = MakeAction(PositionOf(node), {"CheckPath", "NoExactPositionRequired"});
        DravonMoveRequest request = RequestTo(node);
        request.TargetItemAction = action;
        ASSERT_TRUE(SendGoTo(m_walker, request));
        const float expected = node == G[6] ? 7.0f : 8.0f;
        EXPECT_NEAR(LastPoint().Position.x, expected, 1.0e-4f);
        EXPECT_NEAR(Access::actionStartPosition(Moving()).x, expected, 1.0e-4f);
        EXPECT_NEAR(Access::actionTransform(Moving())[3].x, expected, 1.0e-4f);
    }
}

// Door mode bit 9 lets a character unlock doors: it holds "Key" while the
// search asks the links (so that locked doors count as passable) and not
// afterwards; one that has a key of its own keeps it, and its request is
// kept to walk again.
TEST_F(MovementGoTo, UnlockingDoorsLendsTheKeyForTheSearchOnly)
{
    VCDravonItemAction* own = DravonItemEntity::From(&Entity())->AddAction("GoToAction", Vector());
    ASSERT_NE(own, nullptr);
    ASSERT_NE(World().AddLinkEvaluator(3.0f, 0.0f, NameString("GoToGate")), nullptr);
    Heard();
    struct Case
    {
        const char* name;
        bool ownKey;
        u32 doorMode;
        const char* heard;
        bool stored;
    } cases[] = {
        {"unlocking without a key", false, 0x200, "Key+, Evaluate, Key-", false},
        {"not unlocking", false, 0x7, "Evaluate", false},
        {"unlocking with a key of its own", true, 0x200, "Evaluate", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (c.ownKey)
            Entity().AddTag(NameString("Key"));
        Heard();
        DravonMoveRequest request = RequestTo(G[4]);
        request.DoorMode = c.doorMode;
        ASSERT_TRUE(SendGoTo(m_walker, request));
        EXPECT_EQ(Heard(), c.heard);
        EXPECT_EQ(Entity().HasTag("Key"), c.ownKey);
        EXPECT_EQ(Access::requestStored(Moving()), c.stored);
    }
}

// While scavenging, a dweller refuses a path that costs far more than the
// way as the crow flies, says so, and logs every path it weighs.
TEST_F(MovementGoTo, AnOverlongScavengingPathIsRefusedAndSaid)
{
    std::vector<std::string> said;
    auto* listener = new RecordingComponent(said, "speech", {DRAVON_EVENT_SPEAK});
    std::vector<std::string> texts;
    listener->m_onEvent = [&texts](DravonComponentHost&, i32, void* payload)
    {
        const auto* speech = static_cast<const DravonSpeechRequest*>(payload);
        texts.push_back(speech->Texts.IsEmpty() ? "" : speech->Texts[0].c_str());
    };
    Entity().AddComponent(listener);
    DravonMainParams& params = GetDravonMainParams();
    const bool preferKnown = params.m_preferKnownPath;
    const float maxMultiplier = params.m_maxDwellerPathMultiplier;
    params.m_preferKnownPath = false;
    params.m_maxDwellerPathMultiplier = 1.0f;
    GetDravonGameDelegate().SetScavengeForTesting(true);

    // Up the ladder to U3: 7 along the way for 5 as the crow flies.
    DravonMoveRequest request = RequestTo(U[3]);
    EXPECT_FALSE(SendGoTo(m_walker, request));
    EXPECT_TRUE(RouteOf(m_walker).IsEmpty());
    EXPECT_TRUE(m_log.Contains("DWELLERPATH ABlength: 5.000000 cost: ")) << m_log.All();
    EXPECT_TRUE(m_log.Contains("length: 6.000000")) << m_log.All();
    EXPECT_EQ(texts, (std::vector<std::string>{"StateSpeeches/PathFinding/PathToLong"}));

    // Along the floor the way costs what the crow's does (the route starts a
    // step along, at G1).
    m_log.Clear();
    EXPECT_TRUE(SendGoTo(m_walker, G[4]));
    EXPECT_TRUE(m_log.Contains("DWELLERPATH ABlength: 4.000000 cost: 4.000000 length: 3.000000"))
        << m_log.All();
    EXPECT_EQ(texts.size(), 1u);

    // At home nothing is weighed.
    GetDravonGameDelegate().SetScavengeForTesting(false);
    m_log.Clear();
    EXPECT_TRUE(SendGoTo(m_walker, U[3]));
    EXPECT_FALSE(m_log.Contains("DWELLERPATH")) << m_log.All();
    params.m_preferKnownPath = preferKnown;
    params.m_maxDwellerPathMultiplier = maxMultiplier;
}

// Sent back down while climbing the ladder up, the climber turns round on
// the ladder: the nodes swap, the link state turns and no link starts
// anew. Once the climb's animation has ended, the route starts as usual.
TEST_F(MovementGoTo, AClimberSentBackTurnsOnTheLadder)
{
    for (const bool animationEnded : {false, true})
    {
        SCOPED_TRACE(animationEnded ? "after the climb" : "mid-climb");
        m_walker = SpawnAtNode(G[2]);
        MeshEntity* body = Entity().GetCollidableChild();
        ASSERT_NE(body, nullptr);
        Matrix placement = Entity().GetGlobalLocationMatrix();
        placement[3] = Vector(2.0f, 1.0f, 2.0f, 1.0f);
        Entity().SetGlobalLocationMatrix(placement);
        AnimationParams params;
        params.Id = static_cast<i32>(Movement::kAnimLinkSpecial);
        ASSERT_TRUE(body->StartAnimation("root", "walk", &params)) << m_log.All();
        Access::animationEvents(Moving()).Reset();
        Access::animationEvents(Moving()).SetFinished(animationEnded);
        Access::movementState(Moving()) = State::LinkAnimationWait;
        Access::linkIsLadder(Moving()) = true;
        Access::occupiedNode(Moving()) = U[2];
        Access::previousNode(Moving()) = G[2];
        Access::currentTargetPoint(Moving()) = PositionOf(U[2]);

        ASSERT_TRUE(SendGoTo(m_walker, G[0]));
        if (!animationEnded)
        {
            EXPECT_EQ(StateOf(m_walker), State::LinkSounds);
            EXPECT_EQ(Access::occupiedNode(Moving()), G[2]);
            EXPECT_EQ(Access::previousNode(Moving()), U[2]);
            ExpectNear(Access::currentTargetPoint(Moving()), PositionOf(G[2]));
            EXPECT_EQ(RouteNodesOf(m_walker), (std::vector<i32>{G[1], G[0]}));
        }
        else
        {
            EXPECT_EQ(StateOf(m_walker), State::LinkAnimationWait);
            EXPECT_EQ(Access::occupiedNode(Moving()), U[2]);
            EXPECT_EQ(RouteIndexOf(m_walker), 0);
            EXPECT_EQ(RouteNodesOf(m_walker).back(), G[0]);
        }
    }
}

// A character that is no dweller and must be able to come back sets out
// only when the way back exists; dwellers do not ask.
TEST_F(MovementGoTo, TheReverseCheckOfANonDwellerNeedsAWayBack)
{
    // One way only from G2 to G4: the links back into G2, along the floor
    // and down the ladder, are taken out.
    for (const i32 from : {G[3], U[2]})
    {
        DravonWalkingNode& node = *World().GetNode(from);
        for (u16 l = 0; l < node.LinkCount; ++l)
        {
            if (node.Links[l].Target == G[2])
                node.Links[l] = node.Links[--node.LinkCount];
        }
    }
    struct Case
    {
        const char* name;
        bool dweller;
        bool checkReverse;
        bool found;
    } cases[] = {
        {"a non-dweller without the check", false, false, true},
        {"a non-dweller with it", false, true, false},
        {"a dweller with it", true, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Walker walker = SpawnAtNode(G[0]);
        ASSERT_NE(walker.entity, nullptr);
        if (!c.dweller)
            walker.entity->SetGroup(walker.entity->GetGroup() & ~static_cast<u32>(DRAVON_GROUP_DWELLER));
        DravonMoveRequest request = RequestTo(G[4]);
        request.CheckReverseFirst = c.checkReverse;
        EXPECT_EQ(SendGoTo(walker, request), c.found);
        EXPECT_EQ(RouteOf(walker).IsEmpty(), !c.found);
    }
}

// Leaving the level: from a standstill the character first looks for a
// way a step back, then walks off on its facing side; a character already
// walking keeps the link of its route's end and goes on to the first point
// of the way out (its old index would lie past the new route's end).
TEST_F(MovementGoTo, LeavingTheLevelWalksOffOnTheFacingSide)
{
    Access::facingSign(Moving()) = -1;
    Entity().SendGameEvent(DRAVON_EVENT_GETOUTOFLEVEL, nullptr, true);
    const Dynarray<DravonRoutePoint>& route = RouteOf(m_walker);
    ASSERT_EQ(route.Size(), 2);
    EXPECT_NEAR(route[0].Position.x, -5.0f, 1.0e-4f);
    EXPECT_NEAR(route[1].Position.x, -15.0f, 1.0e-4f);
    EXPECT_EQ(Access::pendingMovementState(Moving()), State::LeaveLevel);

    const Walker walking = SpawnAtNode(G[0]);
    ASSERT_TRUE(SendGoTo(walking, G[8]));
    Access::routeIndex(*walking.movement) = 5;
    Access::facingSign(*walking.movement) = 1;
    const DravonRoutePoint end = RouteOf(walking)[RouteOf(walking).Size() - 1];
    walking.entity->SendGameEvent(DRAVON_EVENT_GETOUTOFLEVEL, nullptr, true);
    ASSERT_EQ(RouteOf(walking).Size(), 2);
    EXPECT_EQ(RouteIndexOf(walking), 0);
    for (const DravonRoutePoint& point : RouteOf(walking))
    {
        EXPECT_EQ(point.Node, end.Node);
        EXPECT_EQ(point.LinkType, end.LinkType);
    }
    EXPECT_NEAR(RouteOf(walking)[1].Position.x, 15.0f, 1.0e-4f);
}

TEST_F(MovementGoTo, TheOffsetToTheNextLinkOfAType)
{
    ASSERT_TRUE(SendGoTo(m_walker, U[3]));
    Access::routeIndex(Moving()) = 0;
    // The ladder begins at G2, two along from the character on G0.
    const Vector toLadder = Access::GetOffsetToLinkType(Moving(), DRAVON_LINKKIND_LADDER);
    EXPECT_NEAR(toLadder.x, 2.0f, 1.0e-4f);
    EXPECT_NEAR(toLadder.z, 0.0f, 1.0e-4f);
    EXPECT_EQ(Access::GetOffsetToLinkType(Moving(), DRAVON_LINKKIND_HOLE).x, FLT_MAX);
    // Walking to the ladder's own point: it begins here.
    Access::routeIndex(Moving()) = 2;
    EXPECT_EQ(Access::GetOffsetToLinkType(Moving(), DRAVON_LINKKIND_LADDER).x, 0.0f);
}

// The go-to with the stopping and route operations it calls: the re-choice
// of a reserved destination (which walks the graph with the walkable-steps
// check) and the release of the counts are theirs.
class MovementGoToWithStopping : public MovementGoTo
{
};

// A destination that another character already has is re-chosen for a
// request that respects reservations; the counts follow.
TEST_F(MovementGoToWithStopping, AReservedDestinationIsReChosenWhenAsked)
{
    const Walker other = SpawnAtNode(G[8]);
    ASSERT_TRUE(SendGoTo(other, G[4]));
    ASSERT_EQ(DravonMovementOccupancy::GetDestinationCount(G[4]), 1);

    DravonMoveRequest respecting = RequestTo(G[4]);
    respecting.RespectReservations = true;
    ASSERT_TRUE(SendGoTo(m_walker, respecting));
    const i32 chosen = Access::reservedDestinationNode(Moving());
    EXPECT_NE(chosen, G[4]);
    EXPECT_EQ(RouteNodesOf(m_walker).back(), chosen);
    EXPECT_EQ(DravonMovementOccupancy::GetDestinationCount(G[4]), 1);
    EXPECT_EQ(DravonMovementOccupancy::GetDestinationCount(chosen), 1);

    // Without the option both end there.
    const Walker third = SpawnAtNode(G[1]);
    ASSERT_TRUE(SendGoTo(third, G[4]));
    EXPECT_EQ(Access::reservedDestinationNode(*third.movement), G[4]);
    EXPECT_EQ(DravonMovementOccupancy::GetDestinationCount(G[4]), 2);
}
