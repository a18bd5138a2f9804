// The scene's overlays through the real renderer (an OpenGL device on a
// hidden window, a draw recorder on it): each main-configuration switch
// draws its boxes and marks, the walk paths come from the characters'
// movement answers, and only while the game state runs.
#include "core/math/Matrix.h"
#include "game/config/DravonMainParams.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/flow/DravonGameStateBase.h"
#include "game/movement/DravonRoutePoint.h"
#include "game/shelter/DravonScene.h"
#include "game/story/ambience/DravonSoundParams.h"
#include "rendercore/device/D3DNumbers.h"
#include "rendercore/device/RenderingDeviceDirectXPC.h"
#include "renderer/RendererWithShaders.h"
#include "renderer/screen/RecordingDrawObserver.h"
#include "scene/EntityManager.h"
#include "support/RunningRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <ostream>
#include <string>

namespace sceneoverlaystest
{
using Sets = PipelineStateSets;

// A top-level state that is (or is not) the in-game state.
class OverlayState : public DravonGameStateBase
{
public:
    OverlayState(const char* name, bool game) : DravonGameStateBase(name), m_game(game) {}
    bool IsGameState() const override { return m_game; }

private:
    bool m_game;
};

OverlayState& TheOverlayGameState()
{
    // The state is never deleted, because TearDown leaves the delegate pointing at a state that
    // has to remain valid after the test.
    static OverlayState* s_state = new OverlayState("OverlayGame", true);
    return *s_state;
}

OverlayState& TheOverlayMenuState()
{
    static OverlayState* s_state = new OverlayState("OverlayMenu", false);
    return *s_state;
}

// Answers DRAVON_EVENT_GETMOVEMENTPATH with its route, as the movement
// component does.
class OverlayRouteAnswer : public DravonComponent
{
public:
    // Points lie 2 apart along x at height 1, and the last one alone has its flag set. Zero points
    // give an empty route, not a missing one.
    explicit OverlayRouteAnswer(i32 points)
    {
        SubscribeTo(DRAVON_EVENT_GETMOVEMENTPATH);
        for (i32 i = 0; i < points; ++i)
        {
            DravonRoutePoint point;
            point.Position = Vector(static_cast<float>(i) * 2.0f, 1.0f, 0.0f, 1.0f);
            point.Flags = i == points - 1 ? 1 : 0;
            m_route.Add(point);
        }
    }
    void HandleGameEvent(DravonComponentHost&, i32, void* payload, void*) override
    {
        // The payload is the address of the asker's pointer, and the handler stores the address of
        // its own list there. The route is therefore valid only as long as this component lives.
        if (payload != nullptr)
            *static_cast<const Dynarray<DravonRoutePoint>**>(payload) = &m_route;
    }

private:
    Dynarray<DravonRoutePoint> m_route;
};

struct Drawn
{
    size_t boxes = 0;
    size_t marks = 0;
    size_t others = 0;
    // EXPECT_EQ compares with this operator and prints a mismatch through the stream operator
    // below.
    bool operator==(const Drawn&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Drawn& drawn)
{
    return out << drawn.boxes << " boxes, " << drawn.marks << " marks, " << drawn.others << " others";
}

class SceneOverlays : public RendererWithShaders
{
protected:
    void SetUp() override
    {
        if (!StartRenderer("vx-scene-overlays", 160, 90))
        {
            if (!m_skipReason.empty())
                GTEST_SKIP() << m_skipReason;
            return;
        }
        // The observer is set on the render thread, since it is the device's state and drawing
        // happens there. It points at a member of the fixture, so TearDown has to take it off
        // again.
        testsupport::RenderThreadCall([&] { Renderer().GetDevice().SetDrawObserver(&m_recorder); });
        ASSERT_TRUE(GetEntityManager().Init(Vector(-100.0f, -10.0f, -100.0f, 1.0f),
                                            Vector(100.0f, 10.0f, 100.0f, 1.0f), 10.0f));
        DravonMainParams& params = GetDravonMainParams();
        // The order of these eight is the order of the indices in TearDown; a switch added here
        // must be added there at the same place.
        const bool saved[] = {params.m_drawPath,
                              params.m_drawAllPaths,
                              params.m_drawSounds,
                              params.m_drawRooms,
                              params.m_debugDrawDwellerClickableBBoxes,
                              params.m_drawCells,
                              params.m_drawWalkingGraph,
                              params.m_drawOutdoorCells};
        std::copy(std::begin(saved), std::end(saved), std::begin(m_saved));
        SetSwitches(false, false, false, false, false);
        params.m_drawCells = false;
        params.m_drawWalkingGraph = false;
        params.m_drawOutdoorCells = false;
        // Walk paths are drawn only in a game state, so the tests start in one.
        GetDravonGameDelegate().SetCurrentState(&TheOverlayGameState());
        // The running scene is not owned by the fixture. The pointer is good until TearDown starts
        // another scene.
        m_scene = &DravonScene::StartNew();
    }
    void TearDown() override
    {
        // The focus may still point at a dweller of this test, so it is dropped before the manager
        // closes and the dwellers go.
        GetDravonGameDelegate().GetFocusData().SetFocusedDweller(nullptr, false);
        // Left in a state that is no game state, as others leave theirs.
        GetDravonGameDelegate().SetCurrentState(&TheOverlayMenuState());
        GetEntityManager().Close();
        // Starting a new scene replaces the one of this test, so its floor areas and sounds do not
        // carry over into later tests.
        DravonScene::StartNew();
        GetDravonSoundParams().m_entries.Free();
        DravonMainParams& params = GetDravonMainParams();
        params.m_drawPath = m_saved[0];
        params.m_drawAllPaths = m_saved[1];
        params.m_drawSounds = m_saved[2];
        params.m_drawRooms = m_saved[3];
        params.m_debugDrawDwellerClickableBBoxes = m_saved[4];
        params.m_drawCells = m_saved[5];
        params.m_drawWalkingGraph = m_saved[6];
        params.m_drawOutdoorCells = m_saved[7];
        // TearDown also runs after a skipped set-up, when there may be no running renderer to call
        // into.
        if (Renderer().IsRunning())
            testsupport::RenderThreadCall([&] { Renderer().GetDevice().SetDrawObserver(nullptr); });
        StopRenderer();
    }

    // Sets five of the eight switches; the other three stay off from SetUp.
    static void SetSwitches(bool path, bool allPaths, bool sounds, bool rooms, bool clickable)
    {
        DravonMainParams& params = GetDravonMainParams();
        params.m_drawPath = path;
        params.m_drawAllPaths = allPaths;
        params.m_drawSounds = sounds;
        params.m_drawRooms = rooms;
        params.m_debugDrawDwellerClickableBBoxes = clickable;
    }

    // A dweller of the manager whose movement answers a route of `points`.
    DravonGameEntity* AddDweller(const char* name, i32 points)
    {
        auto* dweller = new DravonGameEntity();
        dweller->SetName(name);
        dweller->SetParent(GetEntityManager().GetRootEntity());
        // The component is what gives the dweller a path: the overlay asks for one by event, and
        // this answers with `points` points.
        dweller->AddComponent(new OverlayRouteAnswer(points));
        m_scene->AddDweller(dweller);
        return dweller;
    }

    // What one DrawSceneOverlays draws: wire boxes, sphere marks, others.
    Drawn DrawOverlays()
    {
        m_recorder.Clear();
        m_scene->DrawSceneOverlays();
        // Drawing is only queued by the call above. The flush waits until the render thread is
        // through, so the recorder is complete before it is read.
        Renderer().FlushTasks(true);
        // Draws are told apart by vertex count alone. That works only while the unit box and the
        // sphere have different counts, which the first test asserts.
        const u32 boxVertices = Renderer().GetPipelineStateSets().GetMesh(Sets::kMeshUnitBox).vertexCount;
        const u32 sphereVertices = Renderer().GetPipelineStateSets().GetMesh(Sets::kMeshSphere).vertexCount;
        Drawn drawn;
        for (const screentest::RecordedDraw& draw : m_recorder.Draws)
        {
            if (draw.State.VertexCount == boxVertices)
                ++drawn.boxes;
            else if (draw.State.VertexCount == sphereVertices)
                ++drawn.marks;
            else
                ++drawn.others;
        }
        return drawn;
    }

    screentest::RecordingDrawObserver m_recorder;
    DravonScene* m_scene = nullptr;
    bool m_saved[8] = {};
};
} // namespace sceneoverlaystest

using namespace sceneoverlaystest;

TEST_F(SceneOverlays, EachSwitchDrawsItsOverlay)
{
    ASSERT_NE(Renderer().GetPipelineStateSets().GetMesh(Sets::kMeshUnitBox).vertexCount,
              Renderer().GetPipelineStateSets().GetMesh(Sets::kMeshSphere).vertexCount);
    m_scene->AddFloorArea(FloorArea(BoundingBox4{Vector(0, 0, 0, 1), Vector(4, 2, 4, 1)}, 0));
    m_scene->AddFloorArea(FloorArea(BoundingBox4{Vector(4, 0, 0, 1), Vector(8, 2, 4, 1)}, 0));
    DravonSoundParamsEntry entry;
    entry.m_name = NameString("Knock");
    entry.m_range = 3.0f;
    entry.m_duration = -1.0f;
    GetDravonSoundParams().m_entries.Add(entry);
    ASSERT_NE(m_scene->StartSound(Vector(1, 1, 1, 1), nullptr, NameString("Knock"), NameString()), nullptr);
    ASSERT_NE(m_scene->StartSound(Vector(5, 1, 1, 1), nullptr, NameString("Knock"), NameString()), nullptr);
    // Routes of 3 points: 2 segments of a line and a head each, 3 marks.
    DravonGameEntity* marta = AddDweller("Marta", 3);
    AddDweller("Boris", 3);
    GetDravonGameDelegate().GetFocusData().SetFocusedDweller(marta, false);

    // One route of 3 points gives 2 segments with 2 boxes each, so 4 boxes and 3 marks. With both
    // path switches on, Marta is drawn as the focused dweller and again among all, and Boris once:
    // 3 x 4 = 12 boxes and 3 x 3 = 9 marks. Without the focused switch two routes remain, giving 8
    // and 6.
    const struct
    {
        const char* label;
        bool path, allPaths, sounds, rooms, clickable;
        Drawn drawn;
    } cases[] = {
        {"all off", false, false, false, false, false, {0, 0, 0}},
        {"floor areas", false, false, false, true, false, {2, 0, 0}},
        {"sound ranges", false, false, true, false, false, {0, 2, 0}},
        {"clickable boxes", false, false, false, false, true, {2, 0, 0}},
        {"the focused dweller's path", true, false, false, false, false, {4, 3, 0}},
        {"every path, the focused one's twice", true, true, false, false, false, {12, 9, 0}},
        {"every path without the focused one's own", false, true, false, false, false, {8, 6, 0}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        // All five switches are written for each row, so no row depends on the one before it.
        SetSwitches(c.path, c.allPaths, c.sounds, c.rooms, c.clickable);
        EXPECT_EQ(DrawOverlays(), c.drawn);
    }
}

TEST_F(SceneOverlays, WalkPathsNeedTheGameStateALivingCharacterAndARoute)
{
    DravonGameEntity* marta = AddDweller("Marta", 3);
    // Two points make one segment, so Boris's path adds 2 boxes and 2 marks, which tells it apart
    // from Marta's 4 and 3.
    DravonGameEntity* boris = AddDweller("Boris", 2);
    AddDweller("Lena", 0);
    GetDravonGameDelegate().GetFocusData().SetFocusedDweller(marta, false);
    SetSwitches(true, false, false, false, false);
    EXPECT_EQ(DrawOverlays(), (Drawn{4, 3, 0}));

    // Boris's own switch shows his path beside the focused one's.
    boris->SetDrawWalkPath(true);
    // Marta's 4 boxes and 3 marks plus Boris's 2 and 2.
    EXPECT_EQ(DrawOverlays(), (Drawn{6, 5, 0}));

    // Outside the game state nobody's path is drawn.
    GetDravonGameDelegate().SetCurrentState(&TheOverlayMenuState());
    // The focus and Boris's own switch are both still on, so the state alone must suppress the two
    // paths.
    EXPECT_EQ(DrawOverlays(), (Drawn{0, 0, 0}));
    GetDravonGameDelegate().SetCurrentState(&TheOverlayGameState());

    // Nor a dead character's.
    marta->SilentDie();
    // Marta is still the focused dweller but no longer alive, so only Boris's 2 boxes and 2 marks
    // remain.
    EXPECT_EQ(DrawOverlays(), (Drawn{2, 2, 0}));
}
