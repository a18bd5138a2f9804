// The script rows of game entities through the real host: defaults, the
// answers and payloads of their host events, the events scripts may send,
// peeping in a running scene, and hostile calls.
#include "GameEntityScriptHost.h"

#include "game/characters/DravonCloseCombatStateInfo.h"
#include "game/characters/DravonPersonalInfo.h"
#include "game/characters/DravonSpeechComponent.h"
#include "game/characters/DravonSpeechComponentConfig.h"
#include "game/entities/DravonComponentIdQuery.h"
#include "game/entities/DravonDeathRequest.h"
#include "game/entities/DravonGameEntityGroups.h"
#include "game/entities/DravonGameEvents.h"
#include "game/items/DravonItemEventPayloads.h"
#include "game/movement/DravonEntityOnPathQuery.h"
#include "game/movement/DravonMoveRequest.h"
#include "game/movement/DravonMovementStateInfo.h"
#include "game/movement/DravonSimpleAnimationRequest.h"
#include "game/movement/DravonSufferRequest.h"
#include "game/movement/DravonTurnTowardsPointRequest.h"
#include "game/shelter/DravonScene.h"
#include "game/story/DravonDiary.h"
#include "scene/EntityManager.h"
#include "support/LogCapture.h"

#include <string>

namespace gameentityscripttest
{
class GameEntityScript : public GameEntityScriptHost
{
protected:
    void SetUp() override
    {
        // The base prepares the script host first, because MakeEntity pushes the new entity into
        // its Lua state. Each test thus starts with the global "bare", an entity to which no
        // component has been added.
        GameEntityScriptHost::SetUp();
        MakeEntity("bare");
    }
    void TearDown() override
    {
        // The entities are released by the base before the scene and the entity manager go. The
        // scene is then ended before the manager, the reverse of the order in StartScene. Tests
        // that did not start a scene leave both alone.
        GameEntityScriptHost::TearDown();
        if (m_sceneStarted)
        {
            DravonScene::DestroyRunning();
            GetEntityManager().Close();
        }
        GetDravonDiary().Clear();
    }
    // The running scene (over a fresh entity manager) until the test ends.
    DravonScene& StartScene()
    {
        // The entity manager has to be ready before the scene starts over it. EXPECT is used
        // because ASSERT returns without a value and this method has to return a scene.
        EXPECT_TRUE(GetEntityManager().Init(Vector(-50.0f, -10.0f, -50.0f, 1.0f),
                                            Vector(50.0f, 10.0f, 50.0f, 1.0f), 10.0f));
        // The flag is set even if Init reported a failure, so TearDown still closes what was begun
        // here.
        m_sceneStarted = true;
        return DravonScene::StartNew();
    }
    // An empty text means the case passed; otherwise the text says what failed, so tests compare
    // it with "" to have it printed.
    std::string Case(const char* name) { return RunCase("entities/GameEntity", name); }

    // A component's configuration outlives the component, which its host
    // ends in TearDown.
    DravonSpeechComponentConfig m_speechConfig;

private:
    bool m_sceneStarted = false;
};

TEST_F(GameEntityScript, RowsOfAnEntityWithoutComponents)
{
    // Four cases run in one test, so the name is printed with a failure to tell which of them it
    // was.
    for (const char* name :
         {"QueriesNobodyAnswersGiveTheirDefaults", "MovementDestinationIsANewZeroVectorWithoutAnAnswer",
          "TagsByIndexAndOutsideTheList", "FlagAndBlackboardRows"})
        EXPECT_EQ(Case(name), "") << name;
}

// The query rows read what the components answer: the door modes with bit
// 0x08, 0x10 or 0x20 close the door, only the movement state 32 waits for
// an exit animation, and the movement answers of event 42 are an any-of.
TEST_F(GameEntityScript, QueriesReadTheAnswers)
{
    DravonGameEntity& walker = MakeEntity("walker");
    // The answers below hold these locals by reference, so a loop changes what the walker's
    // listeners say by assigning to a local, without adding components again. The references hold
    // only while the test body runs.
    u32 doorMode = 0;
    u32 movementState = 0;
    std::vector<DravonMovementStateInfo> movement(2);
    // This counter is shared by the two listeners of DRAVON_EVENT_ISDURINGMOVEMENT. The first one
    // asked writes movement[0] into its result record and the second writes movement[1], so one
    // query meets two different answers.
    i32 movementAnswer = 0;
    AddAnswers(
        walker,
        {{DRAVON_EVENT_GET_DOOR_MODE, [&](void* p, void*) { *static_cast<u32*>(p) = doorMode; }},
         {DRAVON_EVENT_GETMOVEMENTSTATE, [&](void* p, void*) { *static_cast<u32*>(p) = movementState; }},
         {DRAVON_EVENT_GETMOVEMENTDESTINATION,
          [](void* p, void*) { *static_cast<Vector*>(p) = Vector(1.0f, 2.0f, 3.0f, 1.0f); }},
         {DRAVON_EVENT_ISDURINGMOVEMENT, [&](void*, void* r)
          { *static_cast<DravonMovementStateInfo*>(r) = movement[movementAnswer++ % 2]; }}});
    AddAnswers(walker, {{DRAVON_EVENT_ISDURINGMOVEMENT, [&](void*, void* r)
                         { *static_cast<DravonMovementStateInfo*>(r) = movement[movementAnswer++ % 2]; }}});

    // The table tries the three closing bits singly, together (0x38) and beside another bit (0x0C
    // is 0x08 with 0x04). 0xC7 is the opposite check: it sets the five other bits of the byte and
    // must leave the door open.
    const struct
    {
        u32 mode;
        const char* closes;
    } doors[] = {{0x08, "true"},  {0x10, "true"},  {0x20, "true"},  {0x38, "true"},  {0x0C, "true"},
                 {0x00, "false"}, {0x01, "false"}, {0x07, "false"}, {0x40, "false"}, {0xC7, "false"}};
    for (const auto& door : doors)
    {
        doorMode = door.mode;
        EXPECT_EQ(Text("tostring(walker:ShouldCloseDoor())"), door.closes) << "door mode " << door.mode;
    }
    // Unlike the door mode, the state is compared as a whole. 33 (32 + 1) and 96 (64 + 32) both
    // contain the bit 32 and still have to answer false, which a bit test would get wrong.
    for (const u32 state : {0u, 16u, 31u, 32u, 33u, 64u, 96u})
    {
        movementState = state;
        EXPECT_EQ(Text("tostring(walker:IsWaitingForExitAnimation())"), state == 32 ? "true" : "false")
            << "movement state " << state;
    }
    // The inner function takes the vector as an argument, so the destination is asked for once and
    // its three parts come from the same answer.
    EXPECT_EQ(
        Text("(function(v) return v.x .. ',' .. v.y .. ',' .. v.z end)(walker:GetMovementDestination())"),
        "1,2,3");

    // Running needs a single record that is both moving and in mode 1. In the third row the first
    // listener moves in mode 0 and the second has mode 1 but stands still, so the walker is moving
    // but not running. In the last row both move, in modes 2 and 0, which is not running either.
    const struct
    {
        bool firstMoving;
        i32 firstMode;
        bool secondMoving;
        i32 secondMode;
        const char* moving;
        const char* running;
    } moves[] = {{false, 1, false, 1, "false", "false"},
                 {false, 0, true, 1, "true", "true"},
                 {true, 0, false, 1, "true", "false"},
                 {true, 2, true, 0, "true", "false"}};
    for (const auto& move : moves)
    {
        movement[0].DuringMovement = move.firstMoving;
        movement[0].GoToMode = move.firstMode;
        movement[1].DuringMovement = move.secondMoving;
        movement[1].GoToMode = move.secondMode;
        // The counter goes back to 0 before each query. If a query asked an odd number of
        // listeners, the next one would otherwise start with movement[1] and the rows would no
        // longer describe who answered what.
        movementAnswer = 0;
        EXPECT_EQ(Text("tostring(walker:IsDuringMovement())"), move.moving);
        movementAnswer = 0;
        EXPECT_EQ(Text("tostring(walker:IsRunning())"), move.running);
    }
}

// Each row raises its event with its payload; the answering rows return
// what the component wrote.
TEST_F(GameEntityScript, RowsRaiseTheirEventsWithTheirPayloads)
{
    DravonGameEntity& walker = MakeEntity("walker");
    DravonGameEntity& other = MakeEntity("other");
    // The x of 7 comes back in the table below as "enter 7.000000": the close combat record
    // carries the entity's own position as its Spot.
    walker.SetGlobalPosition(Vector(7.0f, 0.0f, 1.0f, 1.0f));
    std::string seen;
    // Each event adds its text and a semicolon, so an event raised twice or a second event in one
    // call makes the text differ from the expected one.
    const auto note = [&seen](const std::string& text) { seen += text + ";"; };
    // Most answers here note a part of the payload. Leaving close combat is expected to come
    // without one, and a stray payload would turn its note into "leave?". The events at the end
    // have empty answers: the component subscribes to them and records them in `heard`, but runs
    // nothing.
    EventAnswerComponent& heard = AddAnswers(
        walker,
        {{DRAVON_EVENT_PUSHAFTERCLOSECOMBAT,
          [&](void* p, void*) { note("push " + std::to_string(*static_cast<i32*>(p))); }},
         {DRAVON_EVENT_ENTERCLOSECOMBATSTATE, [&](void* p, void*)
          { note("enter " + std::to_string(static_cast<DravonCloseCombatStateInfo*>(p)->Spot.x)); }},
         {DRAVON_EVENT_LEAVECLOSECOMBATSTATE,
          [&](void* p, void*) { note(p == nullptr ? "leave" : "leave?"); }},
         {DRAVON_EVENT_GOTOCELL, [&](void* p, void*)
          { note("go " + std::to_string(static_cast<DravonMoveRequest*>(p)->DestinationTransform[3].x)); }},
         {DRAVON_EVENT_TURNTOWARDSPOINT,
          [&](void* p, void*)
          {
              auto* request = static_cast<DravonTurnTowardsPointRequest*>(p);
              note("turn " + std::to_string(request->Point.x) + (request->AlwaysTurn ? " always" : ""));
          }},
         {DRAVON_EVENT_ISENTITYONPATH,
          [&](void* p, void*)
          {
              // The pointer comparison shows that the script's argument arrives as the very entity
              // behind the global "other". OnPath is the answer, and the row returns it to the
              // script.
              auto* query = static_cast<DravonEntityOnPathQuery*>(p);
              note(std::string("on path ") + (query->Entity == &other ? "other" : "?"));
              query->OnPath = true;
          }},
         {DRAVON_EVENT_SUFFER,
          [&](void* p, void*)
          {
              auto* request = static_cast<DravonSufferRequest*>(p);
              note(std::string("suffer ") + request->Name.c_str());
              request->Accepted = 1;
          }},
         {DRAVON_EVENT_PLAYSIMPLEANIMATION,
          [&](void* p, void*)
          {
              auto* request = static_cast<DravonSimpleAnimationRequest*>(p);
              note(std::string("play ") + request->Name.c_str() + " " + std::to_string(request->Loop) + " " +
                   std::to_string(request->Pivot));
              // The listener reports back through the payload: this 1 is what the script receives
              // as true.
              request->Accepted = 1;
          }},
         {DRAVON_EVENT_GETCOMPONENTID,
          [&](void* p, void*)
          {
              auto* query = static_cast<DravonComponentIdQuery*>(p);
              note(std::string("id of ") + query->ClassName.c_str());
              // The id written here is the number the script gets back, so the row expects "3".
              query->ComponentId = 3;
          }},
         {DRAVON_EVENT_ISDIALOGUE_FINISHED,
          [&](void* p, void*)
          {
              // The ComponentId is the script's argument, 4 in the table. The answer does not go
              // into the record itself but through its Value pointer, to a bool on the sender's
              // side.
              auto* data = static_cast<DravonActionEventData*>(p);
              note("dialogue " + std::to_string(data->ComponentId));
              *static_cast<bool*>(data->Value) = true;
          }},
         {DRAVON_EVENT_GETPERSONALINFO_SIMPLE,
          [&](void* p, void*) { static_cast<DravonPersonalInfo*>(p)->m_name = NameString("Marko"); }},
         {DRAVON_EVENT_DIE,
          [&](void* p, void*)
          {
              // The script gives only the cause; the three zeros in the expected text show that
              // kind, keepYaw and yaw reach the listener as 0.
              auto* request = static_cast<DravonDeathRequest*>(p);
              note(std::string("die ") + request->cause.c_str() + " " + std::to_string(request->kind) + " " +
                   std::to_string(request->keepYaw) + " " + std::to_string(request->yaw));
          }},
         {DRAVON_EVENT_JOINSHELTER, {}},
         {DRAVON_EVENT_NOTIFYINTERACTION, {}},
         {DRAVON_EVENT_FORCEENDOFSUFFER, {}},
         {DRAVON_EVENT_GETOUTOFLEVEL, {}},
         {DRAVON_EVENT_STOPCURRENTACTION, {}},
         {DRAVON_EVENT_STOPMOVEMENTWHENPOSSIBLE, {}}});

    // The rows run in this order on one walker, and the order matters at the end: Die('Hunger')
    // kills it, so Die('Cold') raises nothing and IsDead answers true. An empty `seen` elsewhere
    // means either that the arguments were turned down before an event was raised, as with
    // GoTo(nil), or that the answer takes no note, as with GetDwellerName.
    const struct
    {
        const char* call;
        const char* answer;
        const char* seen;
    } rows[] = {
        {"walker:Push()", "nil", "push 1;"},
        {"walker:SetCloseCombat(true)", "nil", "enter 7.000000;"},
        {"walker:SetCloseCombat(false)", "nil", "leave;"},
        {"walker:GoTo(Vector:Instance(4, 0, 2, 1))", "nil", "go 4.000000;"},
        {"walker:GoTo(nil)", "nil", ""},
        {"walker:TurnTowardPoint(Vector:Instance(-2, 0, 0, 1), true)", "nil", "turn -2.000000 always;"},
        {"walker:TurnTowardPoint('here', true)", "nil", ""},
        {"walker:IsEntityOnPath(other)", "true", "on path other;"},
        {"walker:Suffer('Hurt')", "true", "suffer Hurt;"},
        {"walker:PlaySimpleAnimation('Wave', true, true)", "true", "play Wave 1 1;"},
        {"walker:GetComponentId('DravonSpeechComponent')", "3", "id of DravonSpeechComponent;"},
        {"walker:IsDialogueFinished(4)", "true", "dialogue 4;"},
        {"walker:GetDwellerName()", "Marko", ""},
        {"walker:Die('Hunger')", "nil", "die Hunger 0 0 0.000000;"},
        {"walker:Die('Cold')", "nil", ""},
        {"walker:IsDead()", "true", ""},
    };
    for (const auto& row : rows)
    {
        // Notes of the previous row must go, or each comparison would see the whole history.
        seen.clear();
        // The extra parentheses cut the call down to exactly one value. A row that returns nothing
        // then reads as nil; without them tostring would get no argument and raise an error.
        EXPECT_EQ(Text((std::string("tostring((") + row.call + "))").c_str()), row.answer) << row.call;
        EXPECT_EQ(seen, row.seen) << row.call;
    }

    // Both lists have been filling since the component was added. They are cleared together
    // because the same index in each belongs to the same event.
    heard.heard.clear();
    heard.payloads.clear();
    ASSERT_TRUE(
        Run("walker:JoinShelter() walker:NotifyInteraction() walker:FinishSuffer() walker:GetOutOfLevel() "
            "walker:StopCurrentAction() walker:StopMovementWithGrace()"));
    // The calls ran in one chunk, so the listener must have heard the events in the order of the
    // calls and nothing between them.
    EXPECT_EQ(heard.heard,
              (std::vector<i32>{DRAVON_EVENT_JOINSHELTER, DRAVON_EVENT_NOTIFYINTERACTION,
                                DRAVON_EVENT_FORCEENDOFSUFFER, DRAVON_EVENT_GETOUTOFLEVEL,
                                DRAVON_EVENT_STOPCURRENTACTION, DRAVON_EVENT_STOPMOVEMENTWHENPOSSIBLE}));
    // The loop covers the first five events; the payload of the sixth, raised by
    // StopMovementWithGrace, is not compared.
    for (i32 i = 0; i < 5; ++i)
        EXPECT_EQ(heard.payloads[i], nullptr) << "event " << heard.heard[i] << " has no payload";
}

// The events scripts send: the text reaches the real speech component, the
// recursion flag (default true) decides whether the child host hears it,
// and the item-action events go without the text, which their listeners
// would read as an action record.
TEST_F(GameEntityScript, ScriptEventsAndTheirPayloads)
{
    DravonGameEntity& walker = MakeEntity("walker");
    DravonGameEntity& child = MakeEntity("child");
    auto* speech = static_cast<DravonSpeechComponent*>(m_speechConfig.CreateComponent(0));
    ASSERT_NE(speech, nullptr);
    walker.AddComponent(speech);
    std::vector<std::string> childTexts;
    AddAnswers(child, {{DRAVON_EVENT_SETSPEECHVARIANT, [&](void* p, void*)
                        { childTexts.push_back(p ? static_cast<const char*>(p) : "<null>"); }}});
    // The answer is empty because only the recorded payload matters here: the component still
    // notes what it hears.
    EventAnswerComponent& action = AddAnswers(walker, {{DRAVON_EVENT_UPDATEACTIONDURATION, {}}});
    // The child becomes a host below the walker, so an event sent to the walker with recursion on
    // can reach the child's listener.
    walker.AddChildHost(&child);

    EXPECT_EQ(Case("ScriptEventsReachTheListeners"), "");
    // The walker ends on "Tired" while the child heard "Angry" alone, so the event with "Tired"
    // stopped at the walker and the one with "Angry" went on to the child.
    EXPECT_STREQ(speech->m_currentSpeechVariant.c_str(), "Tired");
    EXPECT_EQ(childTexts, std::vector<std::string>{"Angry"});
    // The size is asserted first because the next line reads element 0.
    ASSERT_EQ(action.payloads.size(), 1u);
    EXPECT_EQ(action.payloads[0], nullptr);

    // The second call has no text and must not add a tag, so the list holds one tag and not two.
    ASSERT_TRUE(Run("walker:SendGameEvent(DRAVON_EVENT_ADDDIALOGUETAG, 'Trusted') "
                    "walker:SendGameEvent(DRAVON_EVENT_ADDDIALOGUETAG)"));
    ASSERT_EQ(speech->m_dialogueTags.Size(), 1);
    EXPECT_STREQ(speech->m_dialogueTags[0].c_str(), "Trusted");
    // Clearing works although a text is passed along with it.
    ASSERT_TRUE(Run("walker:SendGameEvent(DRAVON_EVENT_CLEARDIALOGUETAGS, 'ignored')"));
    EXPECT_EQ(speech->m_dialogueTags.Size(), 0);
    // The link is undone while both entities are alive, since the fixture destroys them later.
    walker.RemoveChildHost(&child);
}

// Ids outside the host events, and ids scripts are not meant to send, are
// refused with a warning before any listener hears them.
TEST_F(GameEntityScript, OtherEventIdsAreRefusedWithAWarning)
{
    // The listener subscribes to ids the case must not get through, so an event that slipped past
    // the check would appear in `heard`.
    DravonGameEntity& walker = MakeEntity("walker");
    EventAnswerComponent& listener = AddAnswers(walker, {{DRAVON_EVENT_UPDATE, {}},
                                                         {DRAVON_EVENT_DIE, {}},
                                                         {DRAVON_EVENT_ISDURINGMOVEMENT, {}},
                                                         {DRAVON_EVENT_GETMOVEMENTDESTINATION, {}},
                                                         {113, {}}});
    // The capture starts after the entities are made, so the counts below belong to the case.
    LogCapture log;
    EXPECT_EQ(Case("OtherEventIdsAreRefused"), "");
    EXPECT_TRUE(listener.heard.empty()) << listener.heard.size() << " events heard";
    // Seven sends use an id outside the range. Counting both halves of the message shows that each
    // of these warnings also names the range.
    EXPECT_EQ(log.Count("SendGameEvent: event id"), 7) << log.All();
    EXPECT_EQ(log.Count("is outside the host events (0 to 300)"), 7) << log.All();
    EXPECT_EQ(log.Count("SendGameEvent: scripts may not send host event 9 (DRAVON_EVENT_DIE)"), 1)
        << log.All();
    // This is the common beginning of the second kind of warning, so the 4 includes the one for
    // DRAVON_EVENT_DIE above.
    EXPECT_EQ(log.Count("SendGameEvent: scripts may not send host event"), 4) << log.All();
}

// Peeping marks the entity's occluder range; a dweller peeping sees the
// floor areas 1 unit before and 2 units after it, and a call without a value
// stops the peep.
TEST_F(GameEntityScript, PeepingInARunningScene)
{
    // The scene runs before the entities are made, and TearDown releases them before it ends the
    // scene.
    DravonScene& scene = StartScene();
    DravonGameEntity& door = MakeEntity("door");
    DravonGameEntity& dweller = MakeEntity("dweller");
    MakeEntity("cat");
    // The bit is added to the groups the entity already has. The cat does not get it and serves as
    // the viewer that is no dweller.
    dweller.SetGroup(dweller.GetGroup() | DRAVON_GROUP_DWELLER);
    // The box reaches 0.5 to each side, so with the door at x 10 it spans 9.5 to 10.5.
    door.SetLocalBoundingBox(BoundingBox4{Vector(-0.5f, -0.5f, -0.5f, 1.0f), Vector(0.5f, 0.5f, 0.5f, 1.0f)});
    door.SetGlobalPosition(Vector(10.0f, 0.0f, 0.0f, 1.0f));
    const auto area = [](float minX, float maxX) {
        return FloorArea(BoundingBox4{Vector(minX, -5.0f, -5.0f, 1.0f), Vector(maxX, 5.0f, 5.0f, 1.0f)}, 0);
    };
    // One unit before the door is x 9 from its centre or 8.5 from its side, and two units after is
    // x 12 or 12.5; the first two areas hold these points either way. The area around the door is
    // added last and so has index 2.
    scene.AddFloorArea(area(8.0f, 9.5f));
    scene.AddFloorArea(area(11.5f, 13.0f));
    scene.AddFloorArea(area(9.5f, 11.5f));
    // Two rectangles are needed to see the limits of the range: SetOccluderCells(1, 2) takes in
    // index 1 and leaves index 0 outside.
    scene.GetDynamicOccluders().Add(OccluderRect{});
    scene.GetDynamicOccluders().Add(OccluderRect{});
    door.SetOccluderCells(1, 2);

    // A value of 0 starts a peep just as the 2 further down does; a missing value or -1 ends it.
    // The viewer decides only about the floor areas, so the cat still gets the occluder marked.
    ASSERT_TRUE(Run("door:EnablePeep(cat, 0)"));
    EXPECT_EQ(scene.GetDynamicOccluders()[1].StateKey, 1) << "peeping marks the range";
    EXPECT_EQ(scene.GetDynamicOccluders()[0].StateKey, 0) << "and only the range";
    EXPECT_FALSE(scene.GetFloorAreas()[0].Seen) << "a viewer that is no dweller opens nothing";
    ASSERT_TRUE(Run("door:EnablePeep(nil)"));
    EXPECT_EQ(scene.GetDynamicOccluders()[1].StateKey, 0) << "without a value the peep stops";

    // The first area was still unseen after the cat's peep, so it is this call that opens it.
    ASSERT_TRUE(Run("door:EnablePeep(dweller, 2)"));
    EXPECT_EQ(scene.GetDynamicOccluders()[1].StateKey, 1);
    EXPECT_TRUE(scene.GetFloorAreas()[0].Seen) << "1 unit before";
    EXPECT_TRUE(scene.GetFloorAreas()[1].Seen) << "2 units after";
    EXPECT_FALSE(scene.GetFloorAreas()[2].Seen) << "the area under the entity itself";
    ASSERT_TRUE(Run("door:EnablePeep(dweller, -1)"));
    EXPECT_EQ(scene.GetDynamicOccluders()[1].StateKey, 0);
}

TEST_F(GameEntityScript, HostileCalls)
{
    // No scene is running here, so rows that look for one have to cope without it. The next test
    // runs the same case with a scene.
    MakeEntity("walker");
    EXPECT_EQ(Case("HostileCalls"), "");
}

TEST_F(GameEntityScript, HostileCallsInARunningScene)
{
    // The same hostile calls run again, now with a scene and an entity manager for the rows to
    // reach, so arguments that went nowhere in the test above can get further here.
    StartScene();
    MakeEntity("walker");
    EXPECT_EQ(Case("HostileCalls"), "");
}
} // namespace gameentityscripttest
