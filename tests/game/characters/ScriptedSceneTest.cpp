// One evening of a commanded character, played as the game plays it and
// written down event by event: the sample's dweller (its real sensor,
// controller and walker configurations, its scripts) and the Shelter's bed
// in a running scene on a gameplay clock that moves only when the script
// says so, with a stand-in line test for the walls. A stranger walks through
// the dweller's sight cone, behind a wall and away; the player focuses the
// dweller, sends it across the room and onto the bed through the bed's
// action icon; the day ends, the night setup puts the dweller to bed, and
// the next day begins.
//
// The log holds the host events the dweller's and the stranger's hosts
// receive among those that tell the story, each as
// "<entity>: <event name> <payload>", the orders the dweller's movement
// component recorded, and the player's move order as the blackboard holds
// it. A line is written when the event reaches the recorder, after the
// entity's own components have handled it: an event raised while another
// is handled comes before it, and the answers of a request are filled in.
// It must match ScriptedSceneEvents.txt beside this file line by line.
//
// To rewrite the log after a deliberate change of the rules, run
//   VX_UPDATE_GOLDENS=1 build/tests/game/test_game --gtest_filter='ScriptedScene.*'
// and read every changed line against the rules before committing it.
#include "../SampleScriptHost.h"
#include "SensorFixture.h"

#include "core/random/Rand.h"
#include "game/characters/DravonDwellerControllerComponent.h"
#include "game/characters/DravonDwellerOrderVariables.h"
#include "game/characters/DravonDwellerState.h"
#include "game/characters/DravonGoToOrder.h"
#include "game/characters/DravonSleepRequest.h"
#include "game/characters/DravonSpeechRequest.h"
#include "game/config/DravonNameStringConstants.h"
#include "game/content/DravonScenariosConfig.h"
#include "game/flow/DelegateTestSupport.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/DravonItemUseRequest.h"
#include "game/items/VCDravonItemAction.h"
#include "game/movement/DravonNewMovementComponent.h"
#include "game/movement/RecordingMovementComponent.h"
#include "game/script/GameScriptPackage.h"
#include "script/LuaWrapper.h"
#include "support/BuiltDataFixture.h"
#include "support/ConsoleCapture.h"
#include "support/LogCapture.h"
#include "support/SourcePaths.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace scriptedscene
{
constexpr const char* kExpectedLog = "tests/game/characters/ScriptedSceneEvents.txt";

std::string NameOf(const Entity* entity)
{
    if (entity == nullptr)
        return "-";
    return entity->GetName().IsEmpty() ? "?" : entity->GetName().c_str();
}

std::string PointText(const Vector& point)
{
    char text[64];
    // Adding 0 turns a negative zero into zero: "-0.00" tells nothing.
    std::snprintf(text, sizeof(text), "(%.2f, %.2f, %.2f)", point.x + 0.0f, point.y + 0.0f, point.z + 0.0f);
    return text;
}

std::string EventName(i32 eventId)
{
    const char* name = GetGameEventName(eventId);
    return name != nullptr ? name : "event " + std::to_string(eventId);
}

std::string ActionText(const VCDravonItemAction* action)
{
    return action != nullptr ? action->GetLuaClass().c_str() : "-";
}

// An action with its tags: "BedRestAction [UseBed, SleepInBed]".
std::string ActionWithTags(const VCDravonItemAction* action)
{
    std::string text = ActionText(action);
    if (action == nullptr)
        return text;
    std::string tags;
    for (const NameString& tag : action->GetTags())
        tags += (tags.empty() ? "" : ", ") + std::string(tag.c_str());
    return text + " [" + tags + "]";
}

// Records what its host receives of the story's events into a shared log,
// with a summary of each payload as the components before it left it.
class SceneEventRecorder : public DravonComponent
{
public:
    SceneEventRecorder(std::vector<std::string>& log, std::string owner)
        : m_log(log), m_owner(std::move(owner))
    {
        for (const i32 id :
             {DRAVON_EVENT_TARGETINSIGHTRANGE, DRAVON_EVENT_TARGETOUTOFSIGHTRANGE,
              DRAVON_EVENT_TARGETTRULYINSIGHTRANGE, DRAVON_EVENT_TARGETTRULYOUTOFSIGHTRANGE,
              DRAVON_EVENT_FOCUS, DRAVON_EVENT_ORDERDWELLERTOGO, DRAVON_EVENT_USEITEM,
              DRAVON_EVENT_SETCANBREAKMOVEMENTTOACTION, DRAVON_EVENT_START_ACTION, DRAVON_EVENT_SPEAK,
              DRAVON_EVENT_ONENDDAYORNIGHT, DRAVON_EVENT_SET_DWELLER_STATE, DRAVON_EVENT_REQUEST_SLEEP,
              DRAVON_EVENT_PLACE_IN_RANDOM_POSITION, DRAVON_EVENT_DAYBEGIN})
            SubscribeTo(id);
    }

    void HandleGameEvent(DravonComponentHost&, i32 eventId, void* payload, void*) override
    {
        m_log.push_back(m_owner + ": " + EventName(eventId) + Summary(eventId, payload));
    }

private:
    std::string Summary(i32 eventId, const void* payload) const
    {
        switch (eventId)
        {
        case DRAVON_EVENT_TARGETINSIGHTRANGE:
        case DRAVON_EVENT_TARGETOUTOFSIGHTRANGE:
        case DRAVON_EVENT_TARGETTRULYINSIGHTRANGE:
        case DRAVON_EVENT_TARGETTRULYOUTOFSIGHTRANGE:
            return " " + NameOf(static_cast<const DravonGameEntity*>(payload));
        case DRAVON_EVENT_FOCUS:
            return payload == nullptr ? "" : *static_cast<const bool*>(payload) ? " on" : " off";
        case DRAVON_EVENT_ORDERDWELLERTOGO:
        {
            const auto* order = static_cast<const DravonGoToOrder*>(payload);
            return order == nullptr ? ""
                                    : " to " + PointText(order->Position) + (order->Run ? " run" : " walk");
        }
        case DRAVON_EVENT_USEITEM:
        case DRAVON_EVENT_START_ACTION:
        {
            const auto* request = static_cast<const DravonItemUseRequest*>(payload);
            if (request == nullptr)
                return "";
            std::string text = " " + NameOf(request->Item) + " action " +
                               std::to_string(request->ActionIndex) + " " + ActionWithTags(request->Action);
            text += request->Immediate ? " immediate" : " not immediate";
            text += request->StartByEvent ? ", by event" : "";
            text += request->StartImmediately ? ", starts now" : "";
            text += " stand at " + PointText(request->Position.rows[3]);
            return text;
        }
        case DRAVON_EVENT_SETCANBREAKMOVEMENTTOACTION:
            return payload == nullptr ? "" : *static_cast<const bool*>(payload) ? " yes" : " no";
        case DRAVON_EVENT_SPEAK:
        {
            const auto* request = static_cast<const DravonSpeechRequest*>(payload);
            return request == nullptr || request->Texts.IsEmpty()
                       ? ""
                       : std::string(" ") + request->Texts[0].c_str();
        }
        case DRAVON_EVENT_SET_DWELLER_STATE:
            return payload == nullptr
                       ? ""
                       : std::string(" ") + GetDravonDwellerStateName(*static_cast<const i32*>(payload));
        case DRAVON_EVENT_REQUEST_SLEEP:
        {
            const auto* request = static_cast<const DravonSleepRequest*>(payload);
            if (request == nullptr)
                return " (no bed offered)";
            return " bed " + std::to_string(request->BedIndex) +
                   (request->TookBed ? ", took a bed" : ", took no bed");
        }
        default:
            return "";
        }
    }

    std::vector<std::string>& m_log;
    std::string m_owner;
};

class ScriptedScene : public BuiltDataFixture
{
protected:
    void SetUp() override
    {
        BuildAndMount(testsupport::DataSourceDir());
        m_console = std::make_unique<testsupport::ConsoleCapture>(m_home.Path());
        ASSERT_TRUE(m_scripts.Start());
        m_errors = LuaWrapper::GetErrorCount();
        ASSERT_TRUE(GetDravonItemConfig().Load());
        ASSERT_TRUE(GetDravonScenariosConfig().Load());
        m_constantsWereEmpty = GetDravonNameStringConstants().SleepInBedTag.IsEmpty();
        GetDravonNameStringConstants().Fill();
        GetDravonGameDelegate().SetScavengeForTesting(false);
        GetDravonGameDelegate().SetDayForTesting(true);
        GetDravonGameDelegate().GetFocusData().SetFocusedDweller(nullptr, false);
        m_input.inputMode = 1;
        GetDravonGameDelegate().SetInput(&m_input);
        GetGame().GetGameplayTimer().Reset();
        SeedRand(11);
        DravonMainParams& params = GetDravonMainParams();
        m_savedPoints = params.m_visionPointsCount;
        m_savedSnapping = params.m_visionPointsSnaping;
        m_textsContainer = params.m_textsContainer;
        m_runningTagDuration = params.m_dwellerRunningTagDuration;
        m_instantSleepLevel = params.m_instantSleepLevelTired;
        params.m_visionPointsCount = 3;
        params.m_visionPointsSnaping = true;
        params.m_textsContainer.Set("Speech/FallingAsleep");
        params.m_dwellerRunningTagDuration = 3.0f;
        // As the sample: a character falls asleep at "Tired" level 3.
        params.m_instantSleepLevelTired = 3;
        m_previousLineTest = GetDravonFieldOfVision().SetLineTest(&m_lines);
        m_scene = &DravonScene::StartNew();
    }
    void TearDown() override
    {
        GetDravonFieldOfVision().SetLineTest(m_previousLineTest);
        GetDravonGameDelegate().GetFocusData().SetFocusedDweller(nullptr, false);
        GetDravonGameDelegate().SetInput(nullptr);
        Manager.Close();
        DravonScene::StartNew();
        m_scripts.Stop();
        m_console.reset();
        GetDravonItemConfig().Reset();
        GetDravonScenariosConfig().Reset();
        DravonMainParams& params = GetDravonMainParams();
        params.m_visionPointsCount = m_savedPoints;
        params.m_visionPointsSnaping = m_savedSnapping;
        params.m_textsContainer = m_textsContainer;
        params.m_dwellerRunningTagDuration = m_runningTagDuration;
        params.m_instantSleepLevelTired = m_instantSleepLevel;
        GetDravonGameDelegate().SetDayForTesting(true);
        GetGame().GetGameplayTimer().Reset();
        if (m_constantsWereEmpty)
            GetDravonNameStringConstants().Clear();
        BuiltDataFixture::TearDown();
    }

    static Matrix At(float x, float z)
    {
        Matrix location;
        location.LoadTranslation(Vector(x, 0.0f, z, 1.0f));
        return location;
    }
    // As the Shelter scene places its characters: unturned, looking along
    // +x (the character's template stands its body upright).
    static Matrix StandingAt(float x, float z)
    {
        Matrix location;
        location.LoadTranslation(Vector(x, 0.0f, z, 1.0f));
        return location;
    }
    // A body standing upright in the x/z plane at (x, 0, z), looking along
    // +x (minus its third axis).
    static Matrix BodyStandingAt(float x, float z)
    {
        Matrix location = Matrix::ONE;
        location[0] = Vector(0.0f, -1.0f, 0.0f, 0.0f);
        location[1] = Vector(0.0f, 0.0f, 1.0f, 0.0f);
        location[2] = Vector(-1.0f, 0.0f, 0.0f, 0.0f);
        location[3] = Vector(x, 0.0f, z, 1.0f);
        return location;
    }
    // As the Shelter scene lays its beds out: in the x/z plane, 1.5 m
    // towards the camera.
    static Matrix BedAt(float x, float z)
    {
        Matrix location = Matrix::ONE;
        location[1] = Vector(0.0f, 0.0f, 1.0f, 0.0f);
        location[2] = Vector(0.0f, -1.0f, 0.0f, 0.0f);
        location[3] = Vector(x, -1.5f, z, 1.0f);
        return location;
    }

    // An entity of `templatePath` made in the running game at `location`
    // and set up by the running scene, as the program's spawning does.
    template <class T> T* Spawn(const char* templatePath, const char* name, const Matrix& location)
    {
        Entity* entity = Manager.CreateEntityInGame(templatePath, nullptr, location, 0);
        EXPECT_NE(entity, nullptr) << templatePath << "\n" << m_log.All();
        if (entity == nullptr)
            return nullptr;
        entity->SetName(name);
        m_scene->AddEntity(entity);
        return static_cast<T*>(DravonGameEntity::From(entity));
    }

    // The stranger: a game entity seen by sensors, with one body 0.5 m wide
    // and 1.8 m tall, walked by the script.
    DravonGameEntity* MakeStranger(float x)
    {
        auto* entity = new DravonGameEntity();
        entity->SetName("Stranger");
        entity->SetGroup(entity->GetGroup() | DRAVON_GROUP_VISIBLETOSENSORS);
        entity->SetParent(Manager.GetRootEntity());
        // Its local y is up, as a character's body is.
        auto* body = new MeshEntity();
        body->SetEntityKind(ENTITY_MESH);
        body->SetParent(entity);
        BoundingBox4 box;
        box.min = Vector(-0.25f, 0.0f, -0.25f, 1.0f);
        box.max = Vector(0.25f, 1.8f, 0.25f, 1.0f);
        body->SetLocalBoundingBox(box);
        entity->AddComponent(new SceneEventRecorder(m_events, "Stranger"));
        WalkStrangerTo(*entity, x);
        return entity;
    }

    static void WalkStrangerTo(DravonGameEntity& stranger, float x)
    {
        stranger.SetGlobalPosition(Vector(x, 0.0f, 0.0f, 1.0f));
        if (MeshEntity* body = stranger.GetCollidableChild())
            body->SetGlobalLocationMatrix(BodyStandingAt(x, 0.0f));
    }

    static DravonNewMovementComponent* MovementOf(DravonGameEntity& entity)
    {
        for (DravonComponent* component : entity.GetComponents())
        {
            if (auto* movement = dynamic_cast<DravonNewMovementComponent*>(component))
                return movement;
        }
        return nullptr;
    }

    // A heading line, then what the step brought.
    void Note(const std::string& heading) { m_events.push_back("-- " + heading); }

    // One game step of `seconds` of gameplay time through the running scene.
    void Step(float seconds)
    {
        GetGame().GetGameplayTimer().Tick(seconds);
        m_scene->UpdateScene();
        TakeRecords();
    }

    // The movement orders recorded since the last look, the change of the
    // player's move order on the blackboard, and the stranger's observers.
    void TakeRecords()
    {
        if (m_movement != nullptr)
        {
            const Dynarray<i32>& ids = m_movement->Orders.EventIds;
            for (i32 i = m_movementSeen; i < ids.Size(); ++i)
                m_events.push_back("Wren: movement recorded " + EventName(ids[i]));
            m_movementSeen = ids.Size();
        }
        if (m_wren != nullptr)
        {
            const DravonMoveRequest& order = *GetForcedDestinationVariable(m_wren->GetAIBlackboard());
            if (order.ChangeCounter != m_orderSeen)
            {
                m_orderSeen = order.ChangeCounter;
                m_events.push_back("Wren: ForcedDestination #" + std::to_string(order.ChangeCounter) +
                                   " to " + PointText(order.DestinationTransform.rows[3]) +
                                   (order.Run ? " run" : " walk") + ", action " +
                                   ActionText(order.TargetItemAction) + ", order mode " +
                                   std::to_string(order.OrderMode));
            }
        }
        if (m_wren != nullptr)
        {
            const bool running = m_wren->HasTag("Running");
            if (running != m_runningSeen)
            {
                m_runningSeen = running;
                m_events.push_back(std::string("Wren: tag Running ") + (running ? "on" : "off"));
            }
            const i32 state = GetController()->GetDwellerState();
            if (state != m_stateSeen)
            {
                m_stateSeen = state;
                m_events.push_back(std::string("Wren: dweller state ") + GetDravonDwellerStateName(state));
            }
            const i32 days = GetController()->GetDaysSinceJoin();
            if (days != m_daysSeen)
            {
                m_daysSeen = days;
                m_events.push_back("Wren: days since joining " + std::to_string(days));
            }
            const std::string at = PointText(m_wren->GetGlobalPosition());
            if (at != m_placeSeen)
            {
                m_placeSeen = at;
                m_events.push_back("Wren: stands at " + at);
            }
        }
        if (m_stranger != nullptr)
        {
            std::string observers;
            for (const SafePointer<DravonGameEntity>& observer : m_stranger->GetObservers())
                observers += (observers.empty() ? "" : ", ") + NameOf(observer.Get());
            if (observers != m_observersSeen)
            {
                m_observersSeen = observers;
                m_events.push_back("Stranger: observed by [" + observers + "]");
            }
        }
    }

    DravonDwellerControllerComponent* GetController() const
    {
        for (DravonComponent* component : m_wren->GetComponents())
        {
            if (auto* controller = dynamic_cast<DravonDwellerControllerComponent*>(component))
                return controller;
        }
        return nullptr;
    }

    std::string Log() const
    {
        std::string text;
        for (const std::string& line : m_events)
            text += line + "\n";
        return text;
    }

    DravonScene* m_scene = nullptr;
    sensortest::WallLineTest m_lines;
    std::vector<std::string> m_events;
    DravonItemEntity* m_wren = nullptr;
    DravonGameEntity* m_stranger = nullptr;
    // Stands in for the movement that is not built: it answers for the
    // dweller and records the orders it gets.
    RecordingMovementComponent* m_movement = nullptr;
    LogCapture m_log;
    i32 m_errors = 0;

private:
    i32 m_movementSeen = 0;
    u32 m_orderSeen = 0;
    bool m_runningSeen = false;
    i32 m_stateSeen = -1;
    i32 m_daysSeen = -2;
    std::string m_placeSeen;
    std::string m_observersSeen;
    std::unique_ptr<testsupport::ConsoleCapture> m_console;
    SampleScriptHost m_scripts;
    delegatetest::ScriptedInput m_input;
    DravonSightLineTest* m_previousLineTest = nullptr;
    bool m_constantsWereEmpty = true;
    i32 m_savedPoints = 0;
    bool m_savedSnapping = true;
    NameString m_textsContainer;
    float m_runningTagDuration = 0.0f;
    i32 m_instantSleepLevel = 0;
};
} // namespace scriptedscene

using namespace scriptedscene;

TEST_F(ScriptedScene, AStrangerPassesThePlayerSendsTheDwellerToBedAndNightFalls)
{
    m_wren = Spawn<DravonItemEntity>("Characters/DwellerEntity", "Wren", StandingAt(0.0f, 0.0f));
    DravonItemEntity* bed = Spawn<DravonItemEntity>("Shelter/Bed", "Bed", BedAt(6.0f, 0.0f));
    ASSERT_NE(m_wren, nullptr);
    ASSERT_NE(bed, nullptr);
    // The bed's script gives it its resting action, tagged as the adults'
    // sleeping action.
    ASSERT_EQ(bed->GetActions().Size(), 1);
    ASSERT_TRUE(bed->GetActions()[0]->HasTag("UseBed"));
    ASSERT_NE(MovementOf(*m_wren), nullptr);
    m_movement = new RecordingMovementComponent();
    m_wren->AddComponent(m_movement);
    m_wren->AddComponent(new SceneEventRecorder(m_events, "Wren"));
    ASSERT_NE(GetController(), nullptr);
    m_stranger = MakeStranger(-6.0f);
    Vector eye;
    Vector look;
    m_wren->GetEyePosition(eye);
    m_wren->GetEyeDirection(look);
    m_events.push_back("-- Wren's eye is at " + PointText(eye) + ", looking along " + PointText(look));
    TakeRecords();

    Note("the stranger stands behind the dweller");
    Step(0.5f);
    Note("the stranger walks into the dweller's sight cone");
    WalkStrangerTo(*m_stranger, 5.0f);
    Step(0.5f);
    Step(0.5f);
    Note("the stranger steps behind the wall");
    m_lines.Walls = {{8.0f, -10.0f, 10.0f, false}};
    WalkStrangerTo(*m_stranger, 10.0f);
    Step(0.5f);
    Note("the stranger is still behind the wall at the remember time");
    Step(3.0f);
    Note("the stranger is gone past the remember time");
    Step(0.5f);

    Note("the player focuses the dweller");
    GetDravonGameDelegate().GetFocusData().SetFocusedDweller(m_wren, false);
    TakeRecords();
    Note("the player orders a run across the room");
    DravonGoToOrder order;
    order.Position = Vector(3.0f, 0.0f, 0.0f, 1.0f);
    order.Run = true;
    m_wren->SendGameEvent(DRAVON_EVENT_ORDERDWELLERTOGO, &order, true);
    TakeRecords();
    // The movement takes the order up: the dweller runs.
    m_movement->Answers.Movement.DuringMovement = true;
    m_movement->Answers.Movement.GoToMode = 1;
    Step(0.25f);
    Note("the player orders a walk a little further while the dweller runs");
    order.Position = Vector(4.5f, 0.0f, 0.0f, 1.0f);
    order.Run = false;
    m_wren->SendGameEvent(DRAVON_EVENT_ORDERDWELLERTOGO, &order, true);
    TakeRecords();
    Step(0.25f);
    Note("half a second after the walk order the dweller still moves");
    Step(0.3f);
    Step(0.3f);
    Note("the dweller arrives");
    m_movement->Answers.Movement = DravonMovementStateInfo();
    Step(0.5f);
    Note("the player clicks the bed's action icon");
    bed->OnActionIconClicked(0, false);
    TakeRecords();
    Step(0.5f);

    Note("the day ends");
    for (const SafePointer<DravonGameEntity>& entity : m_scene->GetGameEntities())
    {
        if (DravonGameEntity* live = entity.Get())
            live->OnEndDayOrNight(false);
    }
    GetDravonGameDelegate().SetDayForTesting(false);
    TakeRecords();
    Note("the night setup puts the dweller in a bed");
    i32 inBed = DRAVON_DWELLER_STATE_SLEEP_IN_BED;
    m_wren->SendGameEvent(DRAVON_EVENT_SET_DWELLER_STATE, &inBed, true);
    DravonSleepRequest sleep;
    sleep.BedIndex = 0;
    m_wren->SendGameEvent(DRAVON_EVENT_REQUEST_SLEEP, &sleep, true);
    TakeRecords();
    Note("the night ends and day 2 begins");
    for (const SafePointer<DravonGameEntity>& entity : m_scene->GetGameEntities())
    {
        if (DravonGameEntity* live = entity.Get())
            live->OnEndDayOrNight(false);
    }
    GetDravonGameDelegate().SetDayForTesting(true);
    m_scene->AdvanceCharactersToDay(2);
    TakeRecords();

    EXPECT_EQ(LuaWrapper::GetErrorCount(), m_errors) << m_log.All();
    const std::string log = Log();
    const std::string path = testsupport::SourcePath(kExpectedLog);
    const char* update = std::getenv("VX_UPDATE_GOLDENS");
    if (update != nullptr && std::string(update) == "1")
    {
        std::ofstream(path, std::ios::binary) << log;
        GTEST_SKIP() << "wrote " << path;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in.good()) << "no expected log at " << path << " (VX_UPDATE_GOLDENS=1 writes it)";
    std::vector<std::string> expected;
    for (std::string line; std::getline(in, line);)
        expected.push_back(line);
    for (size_t i = 0; i < expected.size() || i < m_events.size(); ++i)
    {
        const std::string want = i < expected.size() ? expected[i] : "(end of log)";
        const std::string got = i < m_events.size() ? m_events[i] : "(end of log)";
        ASSERT_EQ(got, want) << "first difference at line " << i + 1 << " of " << kExpectedLog
                             << "\nwhole log:\n"
                             << log;
    }
}
