// The scene's storeys and floor areas, built from wall and floor rectangles
// and a hand-made walking graph: where the walls cut a level, which nodes
// each area holds, the exits a flood from each area finds, and the lit
// marks of the shelter and of a location.
#include "core/math/Matrix.h"
#include "game/config/DravonMainParams.h"
#include "game/entities/DravonGameEntity.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/movement/GraphRoomFixture.h"
#include "game/shelter/DravonScene.h"
#include "reflection/RTTIClass.h"
#include "reflection/RTTIProperty.h"
#include "scene/templates/MeshTemplate.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace floorareastest
{
using graphfixture::WorldBox;

struct FloorRect
{
    float minX, minZ, maxX, maxZ;
};

struct FloorNode
{
    float x, z;
};

class FloorAreaBuild : public graphfixture::GraphRoomTest
{
protected:
    void SetUp() override
    {
        graphfixture::GraphRoomTest::SetUp();
        DravonScene::DestroyRunning();
        Collider.SetTypeId(ENTITY_MESH);
        Collider.GetRTTIClass()->FindProperty("Player collision type")->FromString(&Collider, "1");
        // One room under everything gives the scene's world its grid.
        AddRoom("Site", WorldBox(-20.0f, -2.0f, -20.0f, 40.0f, 2.0f, 40.0f));
        NewScene();
    }
    void TearDown() override
    {
        GetDravonGameDelegate().SetScavengeForTesting(false);
        Scene.reset();
        graphfixture::GraphRoomTest::TearDown();
    }

    void NewScene()
    {
        Scene.reset();
        Scene = std::make_unique<DravonScene>();
        World = Scene->GetDravonObject();
        DynarraySafe<SafePointer<DravonRoomEntity>> rooms;
        for (DravonRoomEntity* room : m_rooms)
            rooms.Add(SafePointer<DravonRoomEntity>(room));
        World->BuildGrid(rooms);
        World->ResetGraphStorage();
        Nodes.clear();
    }

    // A box-collision mesh covering the rectangle, through the scene's own
    // mesh rule.
    void AddRect(const FloorRect& rect)
    {
        Entity* entity = Collider.CreateEntity();
        entity->InitFromTemplate(&Collider, 0);
        entity->SetParent(GetEntityManager().GetRootEntity());
        BoundingBox4 bounds;
        bounds.min = Vector(rect.minX, -0.1f, rect.minZ, 1.0f);
        bounds.max = Vector(rect.maxX, 0.1f, rect.maxZ, 1.0f);
        entity->SetLocalBoundingBox(bounds);
        entity->SetGlobalLocationMatrix(Matrix::ONE);
        Scene->AddMeshOccluders(entity);
    }

    // Nodes in a row, each linked both ways to the one before.
    void AddNodeRow(const std::vector<FloorNode>& row)
    {
        i32 previous = -1;
        for (const FloorNode& at : row)
        {
            const i32 node = World->FindOrCreateNode(at.x, 0.0f, at.z);
            ASSERT_GE(node, 0);
            Nodes.push_back(node);
            if (previous >= 0)
                Link(previous, node);
            previous = node;
        }
    }

    void Link(i32 a, i32 b)
    {
        for (const auto& [from, to] : {std::pair<i32, i32>{a, b}, std::pair<i32, i32>{b, a}})
        {
            DravonWalkingNode& node = *World->GetNode(from);
            ASSERT_LT(node.LinkCount, DravonWalkingNode::kMaxLinks);
            DravonWalkingLink& link = node.Links[node.LinkCount++];
            link = DravonWalkingLink();
            link.Target = to;
        }
    }

    i32 NodeAt(float x, float z) const
    {
        for (const i32 node : Nodes)
        {
            const DravonWalkingNode& walking = *World->GetNode(node);
            if (walking.Position[0] == x && walking.Position[2] == z)
                return node;
        }
        return -1;
    }

    std::string Point(i32 node) const
    {
        const DravonWalkingNode& walking = *World->GetNode(node);
        char text[32];
        std::snprintf(text, sizeof(text), "%g/%g", walking.Position[0], walking.Position[2]);
        return text;
    }

    // Each area as "L<level> [<from> <to>] z <bottom>..<top>: <nodes (x/z)>
    // > <exits (x/z to area)>", nodes in index order, exits as found.
    std::string Areas() const
    {
        std::string text;
        for (const FloorArea& area : Scene->GetFloorAreas())
        {
            char head[96];
            std::snprintf(head, sizeof(head), "%sL%d [%g %g] z %g..%g:", text.empty() ? "" : " | ",
                          area.Level, area.Box.min.x, area.Box.max.x, area.Box.min.z, area.Box.max.z);
            text += head;
            for (const i32 node : area.Nodes)
                text += " " + Point(node);
            text += " >";
            for (const FloorAreaExit& exit : area.Exits)
            {
                EXPECT_EQ(exit.Position, Vector(World->GetNode(exit.Node)->Position[0], 0.0f,
                                                World->GetNode(exit.Node)->Position[2], 1.0f));
                text += " " + Point(exit.Node) + ">" + std::to_string(exit.ToArea);
            }
        }
        return text;
    }

    MeshTemplate Collider;
    std::unique_ptr<DravonScene> Scene;
    Dravon* World = nullptr;
    std::vector<i32> Nodes;
};

// Floor slabs with their tops at the walking height (0, 4, ...): each
// level's box starts at its slab's middle.
constexpr FloorRect kGround{-1.0f, -0.2f, 11.0f, 0.0f};

TEST_F(FloorAreaBuild, WallsCutALevelIntoAreasPassingOverWallsTooCloseAndTheLastStretchTooShort)
{
    AddRect(kGround);
    for (const float x : {0.3f, 2.0f, 2.3f, 9.7f})
        AddRect({x - 0.05f, 0.0f, x + 0.05f, 3.0f});
    std::vector<FloorNode> row;
    for (int x = 0; x <= 10; ++x)
        row.push_back({static_cast<float>(x), 0.0f});
    AddNodeRow(row);
    LogCapture log;

    Scene->BuildFloorAreas();

    ASSERT_EQ(Scene->GetLevelCount(), 1u);
    EXPECT_FLOAT_EQ(Scene->GetLowestLevelHeight(), -0.1f);
    EXPECT_FLOAT_EQ(Scene->GetHighestLevelHeight(), -0.1f);
    // The wall at 0.3 is too close to the level's start, the one at 2.3 to
    // the cut at 2, and the nodes reach only 0.3 past the wall at 9.7. The
    // node at 2 lies on both areas' edge and goes to the first; the node at
    // 10 lies in none, and the flood leaves through it to no area.
    EXPECT_EQ(Areas(), "L0 [0 2] z -0.1..3.9: 0/0 2/0 1/0 > 3/0>1"
                       " | L0 [2 9.7] z -0.1..3.9: 9/0 8/0 7/0 6/0 5/0 4/0 3/0 > 10/0>-1 2/0>0");
    for (const FloorArea& area : Scene->GetFloorAreas())
    {
        EXPECT_EQ(area.Box.min.y, -2.0f);
        EXPECT_EQ(area.Box.max.y, 2.0f);
        EXPECT_FALSE(area.Seen);
        EXPECT_FALSE(area.Lit);
        // Without the helper template the area has no entity; the build goes on.
        EXPECT_EQ(area.AreaEntity.Get(), nullptr);
    }
    EXPECT_EQ(log.Count("Unable to find template: HelperObjects/Empty"), 2) << log.All();
    ASSERT_EQ(Scene->GetLevelFloorAreaCount(0), 2);
    EXPECT_EQ(Scene->GetLevelFloorArea(0, 1), &Scene->GetFloorAreas()[1]);
}

TEST_F(FloorAreaBuild, LevelsLieFourApartFromTheLowestFloorAndWallsTakeTheLevelTheirMiddleStandsOn)
{
    struct Case
    {
        const char* what;
        std::vector<FloorRect> rects;
        std::vector<std::vector<FloorNode>> rows;
        u32 levels;
        std::string areas;
    };
    const Case cases[] = {
        {"floors at 0 and 4: two levels; the wall whose middle is at 3.7 cuts only the lower",
         {kGround, {-1, 3.8f, 11, 4}, {1.95f, 1.6f, 2.05f, 5.8f}},
         {{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}, {{0, 4}, {4, 4}}},
         2,
         "L0 [0 2] z -0.1..3.9: 0/0 2/0 1/0 > 3/0>1 | L0 [2 4] z -0.1..3.9: 4/0 3/0 > 2/0>0"
         " | L1 [0 4] z 3.9..7.9: 4/4 0/4 >"},
        {"floors at 0 and 6: three levels; the node at 6 rounds to the third, whose box it misses",
         {kGround, {-1, 5.8f, 11, 6}},
         {{{0, 0}, {5, 0}}, {{0, 6}, {3, 6}}},
         3,
         "L0 [0 5] z -0.1..3.9: 0/0 5/0 > | L2 [0 3] z 7.9..11.9: >"},
        {"a node below the lowest floor and one beside it widen no level",
         {kGround},
         {{{0, 0}, {4, 0}}, {{20, -5}}},
         1,
         "L0 [0 4] z -0.1..3.9: 0/0 4/0 >"},
        {"walls beyond both ends of the nodes' span make no box turned inside out",
         {kGround, {-0.85f, 0, -0.75f, 3}, {4.95f, 0, 5.05f, 3}, {6.95f, 0, 7.05f, 3}},
         {{{0, 0}, {4, 0}}},
         1,
         "L0 [0 5] z -0.1..3.9: 0/0 4/0 > | L0 [5 7] z -0.1..3.9: >"},
        {"a level whose nodes span no width gets no area", {kGround}, {{{3, 0}}}, 1, ""},
        {"walls alone make no levels", {{1.95f, 0, 2.05f, 3}}, {{{0, 0}, {4, 0}}}, 0, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        NewScene();
        for (const FloorRect& rect : c.rects)
            AddRect(rect);
        for (const std::vector<FloorNode>& row : c.rows)
            AddNodeRow(row);
        Scene->BuildFloorAreas();
        EXPECT_EQ(Scene->GetLevelCount(), c.levels);
        EXPECT_EQ(Areas(), c.areas);
        u32 listed = 0;
        for (u32 level = 0; level < c.levels; ++level)
            listed += static_cast<u32>(Scene->GetLevelFloorAreaCount(level));
        EXPECT_EQ(listed, static_cast<u32>(Scene->GetFloorAreas().Size()));
    }
}

TEST_F(FloorAreaBuild, TheFloodLeavesByTheNodesOfOtherAreasAcrossWallsAndStoreys)
{
    // Two storeys joined by a ladder at 4, the ground cut by a wall at 2.
    AddRect(kGround);
    AddRect({-1, 3.8f, 11, 4});
    AddRect({1.95f, 0, 2.05f, 3});
    AddNodeRow({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}});
    AddNodeRow({{4, 4}, {6, 4}, {8, 4}});
    Link(NodeAt(4, 0), NodeAt(4, 4));

    Scene->BuildFloorAreas();

    // The ground's right area floods from its node at 4: the ladder's top
    // and the node past the wall are its exits, each not gone beyond.
    EXPECT_EQ(Areas(), "L0 [0 2] z -0.1..3.9: 0/0 2/0 1/0 > 3/0>1"
                       " | L0 [2 4] z -0.1..3.9: 4/0 3/0 > 4/4>2 2/0>0"
                       " | L1 [4 8] z 3.9..7.9: 8/4 6/4 4/4 > 4/0>1");
    // The corner two storeys share belongs to the lower one.
    EXPECT_EQ(Scene->FindFloorAreaIndexAt(Vector(4.0f, 0.0f, 3.9f, 1.0f)), 1);
    EXPECT_EQ(Scene->FindFloorAreaIndexAt(Vector(4.0f, 0.0f, 3.95f, 1.0f)), 2);
}

TEST_F(FloorAreaBuild, AnAreaWithoutNodesStartsItsFloodAtTheNodeNearestItsCentre)
{
    // Cells of 4, so that the nearest-node search reaches past the area.
    GetDravonMainParams().m_cellSizeX = 4.0f;
    GetDravonMainParams().m_cellSizeZ = 4.0f;
    NewScene();
    AddRect(kGround);
    AddRect({1.95f, 0, 2.05f, 3});
    AddRect({5.95f, 0, 6.05f, 3});
    AddNodeRow({{0, 0}, {1, 0}});
    AddNodeRow({{9, 0}, {10, 0}});
    // Above the ground's areas (its storey has no area of its own): the
    // node nearest the middle area's centre (4, 1.9).
    const i32 lone = World->FindOrCreateNode(4.0f, 0.0f, 5.0f);
    Nodes.push_back(lone);
    Link(lone, NodeAt(1, 0));

    Scene->BuildFloorAreas();

    EXPECT_EQ(Areas(), "L0 [0 2] z -0.1..3.9: 0/0 1/0 > 4/5>-1"
                       " | L0 [2 6] z -0.1..3.9: > 4/5>-1"
                       " | L0 [6 10] z -0.1..3.9: 10/0 9/0 >");
}

TEST_F(FloorAreaBuild, ARebuildStartsAfreshWithBothFlagsClear)
{
    AddRect(kGround);
    AddNodeRow({{0, 0}, {4, 0}});
    Scene->BuildFloorAreas();
    ASSERT_EQ(Scene->GetFloorAreas().Size(), 1);
    Scene->GetFloorAreas()[0].Seen = true;
    Scene->MarkLitFloorAreas();
    ASSERT_TRUE(Scene->GetFloorAreas()[0].Lit);

    Scene->BuildFloorAreas();

    ASSERT_EQ(Scene->GetFloorAreas().Size(), 1);
    EXPECT_FALSE(Scene->GetFloorAreas()[0].Seen);
    EXPECT_FALSE(Scene->GetFloorAreas()[0].Lit);
    EXPECT_EQ(Scene->GetFloorAreas()[0].Nodes.Size(), 2) << "the nodes are assigned once";
    EXPECT_EQ(Scene->GetLevelFloorAreaCount(0), 1);
}

TEST_F(FloorAreaBuild, TheShelterLightsEveryAreaALocationOnlyThoseADarknessRemoverTouches)
{
    AddRect(kGround);
    for (const float x : {4.0f, 8.0f})
        AddRect({x - 0.05f, 0.0f, x + 0.05f, 3.0f});
    AddNodeRow({{0, 0}, {1, 0}, {5, 0}, {6, 0}, {9, 0}, {10, 0}});
    Scene->BuildFloorAreas();
    ASSERT_EQ(Scene->GetFloorAreas().Size(), 3);
    const auto lit = [&]
    {
        std::string text;
        for (const FloorArea& area : Scene->GetFloorAreas())
            text += area.Lit ? "1" : "0";
        return text;
    };
    // A lamp standing up in the middle area: its box, 0.5 wide and tall
    // along its own y, turned upright, reaches from x 5.75 to 6.25.
    const auto addLamp = [&](const char* name, float x, bool tagged)
    {
        auto* lamp = new DravonGameEntity();
        lamp->SetName(name);
        lamp->SetParent(GetEntityManager().GetRootEntity());
        BoundingBox4 bounds;
        bounds.min = Vector(-0.25f, 0.0f, -0.1f, 1.0f);
        bounds.max = Vector(0.25f, 3.0f, 0.1f, 1.0f);
        lamp->SetLocalBoundingBox(bounds);
        Matrix upright = Matrix::ONE;
        upright[1] = Vector(0.0f, 0.0f, 1.0f, 0.0f);
        upright[2] = Vector(0.0f, -1.0f, 0.0f, 0.0f);
        upright[3] = Vector(x, 0.0f, 0.0f, 1.0f);
        lamp->SetGlobalLocationMatrix(upright);
        if (tagged)
            lamp->AddTag(NameString("DarknessRemover"));
        Scene->AddEntity(lamp);
    };
    addLamp("Lamp", 6.0f, true);
    addLamp("Candle", 1.0f, false);
    // Its box stands from x 7.8 to 8.3: it touches the areas on both sides
    // of the wall at 8.
    addLamp("Torch", 8.05f, true);

    GetDravonGameDelegate().SetScavengeForTesting(true);
    Scene->MarkLitFloorAreas();
    EXPECT_EQ(lit(), "011");

    GetDravonGameDelegate().SetScavengeForTesting(false);
    Scene->BuildFloorAreas();
    Scene->MarkLitFloorAreas();
    EXPECT_EQ(lit(), "111");
}

TEST_F(FloorAreaBuild, TheLevelOfAHeightIsClampedAndOneLevelOrNoneAnswersTheGround)
{
    struct Case
    {
        const char* what;
        std::vector<FloorRect> floors;
        float z;
        i32 expected;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<FloorRect> three = {kGround, {-1, 3.8f, 11, 4}, {-1, 7.8f, 11, 8}};
    const Case cases[] = {
        {"three levels: on the ground", three, 0.0f, 0},
        {"three levels: just below the middle between", three, 1.8f, 0},
        {"three levels: just above it", three, 2.0f, 1},
        {"three levels: the top floor", three, 8.0f, 2},
        {"three levels: far above, clamped", three, 1000.0f, 2},
        {"three levels: far below, clamped", three, -1000.0f, 0},
        {"three levels: a height that is no number", three, nan, 0},
        {"one level, which has no height span", {kGround}, 6.0f, 0},
        {"two slabs of one level", {kGround, {-1, 0.8f, 11, 1.0f}}, 30.0f, 0},
        {"no floors", {}, 3.0f, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        NewScene();
        for (const FloorRect& rect : c.floors)
            AddRect(rect);
        AddNodeRow({{0, 0}, {4, 0}});
        Scene->BuildFloorAreas();
        EXPECT_EQ(Scene->GetLevelIndexAt(Vector(2.0f, 0.0f, c.z, 1.0f)), c.expected);
    }
    EXPECT_EQ(Scene->GetLevelFloorAreaCount(7), 0);
    EXPECT_EQ(Scene->GetLevelFloorArea(0, -1), nullptr);
}

TEST_F(FloorAreaBuild, FloorsFarApartBuildABoundedNumberOfLevelsAndSayWhy)
{
    AddRect(kGround);
    AddRect({-1, 99999.8f, 11, 100000.0f});
    AddNodeRow({{0, 0}, {4, 0}});
    LogCapture log;

    Scene->BuildFloorAreas();

    EXPECT_EQ(Scene->GetLevelCount(), 256u);
    EXPECT_TRUE(log.Contains("[WARNING] [DravonScene] Floors span")) << log.All();
    ASSERT_EQ(Scene->GetFloorAreas().Size(), 1);
    EXPECT_EQ(Scene->GetLevelIndexAt(Vector(0.0f, 0.0f, 100000.0f, 1.0f)), 255);
}
} // namespace floorareastest
