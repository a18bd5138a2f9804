// The scene's occluder rectangles: what a mesh gives (its box, its node
// pairs, static or owned by a game entity), how touching rectangles merge,
// and how their owners switch them.
#include "core/math/Matrix.h"
#include "game/entities/DravonGameEntity.h"
#include "game/shelter/DravonScene.h"
#include "reflection/RTTIClass.h"
#include "reflection/RTTIProperty.h"
#include "scene/EntityManager.h"
#include "scene/MeshEntity.h"
#include "scene/animation/MeshHierarchy.h"
#include "scene/templates/MeshTemplate.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace sceneoccluderstest
{
OccluderRect Rect(float minX, float minZ, float maxX, float maxZ)
{
    OccluderRect rect;
    rect.MinX = minX;
    rect.MinZ = minZ;
    rect.MaxX = maxX;
    rect.MaxZ = maxZ;
    return rect;
}

// Writes the rectangles in list order, so a comparison checks their slots as well as their
// extents. An empty list gives an empty string.
std::string Describe(const DynarraySafe<OccluderRect>& rects)
{
    std::string text;
    for (const OccluderRect& rect : rects)
    {
        char line[128];
        // %g keeps six significant digits and drops trailing zeros, so 0.2f prints as 0.2 and the
        // expected texts can be written with short numbers.
        std::snprintf(line, sizeof(line), "%s(%g %g)-(%g %g)", text.empty() ? "" : " ", rect.MinX, rect.MinZ,
                      rect.MaxX, rect.MaxZ);
        text += line;
    }
    return text;
}

TEST(OccluderMerge, EachRuleJoinsRectanglesThatContinueOneAnotherWithinTheTolerance)
{
    struct Case
    {
        const char* what;
        std::vector<OccluderRect> rects;
        std::string expected;
    };
    // An expected text gives corners as (x z). In the tolerance row, edges at 1 and 1.05 meet, and
    // the result ends at z 1, not 1.05, since the first rectangle's z range stays. In the
    // later-pass row, 0-1 cannot reach 2-3 until 1-2 has joined it. The four squares need two
    // stages: a strip and a single square differ in length along the shared side, so two strips
    // must form before they can join.
    const Case cases[] = {
        {"side by side, the second to the right", {Rect(0, 0, 1, 1), Rect(1, 0, 2, 1)}, "(0 0)-(2 1)"},
        {"side by side, the second to the left", {Rect(1, 0, 2, 1), Rect(0, 0, 1, 1)}, "(0 0)-(2 1)"},
        {"stacked, the second on top", {Rect(0, 0, 1, 1), Rect(0, 1, 1, 2)}, "(0 0)-(1 2)"},
        {"stacked, the second below", {Rect(0, 1, 1, 2), Rect(0, 0, 1, 1)}, "(0 0)-(1 2)"},
        {"edges 0.05 apart still meet; the first keeps its own height",
         {Rect(0, 0, 1, 1), Rect(1.05f, 0.05f, 2, 1.05f)},
         "(0 0)-(2 1)"},
        {"a z range 0.2 off keeps both",
         {Rect(0, 0, 1, 1), Rect(1, 0.2f, 2, 1.2f)},
         "(0 0)-(1 1) (1 0.2)-(2 1.2)"},
        {"a gap of 0.2 keeps both", {Rect(0, 0, 1, 1), Rect(1.2f, 0, 2, 1)}, "(0 0)-(1 1) (1.2 0)-(2 1)"},
        {"a column of another width keeps both",
         {Rect(0, 0, 1, 1), Rect(0, 1, 2, 2)},
         "(0 0)-(1 1) (0 1)-(2 2)"},
        {"the last takes the joined one's slot",
         {Rect(0, 0, 1, 1), Rect(5, 0, 6, 1), Rect(1, 0, 2, 1), Rect(9, 0, 10, 1)},
         "(0 0)-(2 1) (5 0)-(6 1) (9 0)-(10 1)"},
        {"a later pass joins what the first made meet",
         {Rect(0, 0, 1, 1), Rect(2, 0, 3, 1), Rect(1, 0, 2, 1)},
         "(0 0)-(3 1)"},
        {"four squares become one",
         {Rect(0, 0, 1, 1), Rect(1, 1, 2, 2), Rect(1, 0, 2, 1), Rect(0, 1, 1, 2)},
         "(0 0)-(2 2)"},
        {"nothing to merge", {}, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        DynarraySafe<OccluderRect> rects;
        // The merge works in place, so each row is copied into a fresh list and the table stays as
        // written.
        for (const OccluderRect& rect : c.rects)
            rects.Add(rect);
        MergeOccluderRects(rects);
        EXPECT_EQ(Describe(rects), c.expected);
    }
}

TEST(OccluderMerge, TheRectangleThatGrowsKeepsItsFlagsKeyAndPeepTimer)
{
    DynarraySafe<OccluderRect> rects;
    OccluderRect kept = Rect(0, 0, 1, 1);
    // The two rectangles differ in key and counter, so a value taken over from the joined one
    // would show in the checks below.
    kept.Enabled = 0;
    kept.StateKey = 3;
    kept.Counter = 7.0f;
    rects.Add(kept);
    OccluderRect joined = Rect(1, 0, 2, 1);
    joined.StateKey = 9;
    joined.Counter = 2.0f;
    rects.Add(joined);
    MergeOccluderRects(rects);
    ASSERT_EQ(rects.Size(), 1);
    EXPECT_EQ(rects[0].MaxX, 2.0f);
    EXPECT_EQ(rects[0].Enabled, 0);
    EXPECT_EQ(rects[0].StateKey, 3);
    EXPECT_EQ(rects[0].Counter, 7.0f);
}

Matrix OccluderPlacement(float x, float z)
{
    // Row 3 holds the translation. The other rows stay those of the identity, so the z range of
    // the bounds is directly the z range of the rectangle.
    Matrix placement = Matrix::ONE;
    placement[3] = Vector(x, 0.0f, z, 1.0f);
    return placement;
}

BoundingBox4 OccluderBounds(float minX, float minZ, float maxX, float maxZ)
{
    BoundingBox4 box;
    // The height is fixed at -0.5 to 0.5. A flat placement leaves it out of the rectangle, while
    // OccluderUpright turns it into the rectangle's z range.
    box.min = Vector(minX, -0.5f, minZ, 1.0f);
    box.max = Vector(maxX, 0.5f, maxZ, 1.0f);
    return box;
}

// A skeleton whose bones are named `names`, each bound at the matching
// position (model space), all under the first.
MeshHierarchy* OccluderSkeleton(const std::vector<const char*>& names, const std::vector<Vector>& positions)
{
    // The count comes from the names alone, so `positions` must have at least as many entries; the
    // callers pass lists of equal length.
    const u32 count = static_cast<u32>(names.size());
    std::vector<MeshBone> bones(count);
    std::vector<Matrix> binds(count, Matrix::ONE);
    for (u32 i = 0; i < count; ++i)
    {
        bones[i].name.Set(names[i]);
        // Bone 0 is the root and each later bone has it as parent, so one subtraction of
        // positions[0] is enough to make a bind relative.
        bones[i].parent = i == 0 ? MeshBone::kNoParent : 0;
        binds[i].LoadTranslation(positions[i]);
        // Bind matrices are relative to the parent.
        if (i > 0)
            binds[i].LoadTranslation(positions[i] - positions[0]);
    }
    auto* hierarchy = new MeshHierarchy;
    EXPECT_TRUE(hierarchy->SetSkeleton(bones.data(), binds.data(), count, nullptr, 0));
    return hierarchy;
}

class SceneOccluders : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(
            Manager.Init(Vector(-100.0f, -10.0f, -100.0f, 1.0f), Vector(100.0f, 10.0f, 100.0f, 1.0f), 10.0f));
        // The fixture makes its scene directly and not through StartNew, so a scene still running
        // from another test has to be removed first.
        DravonScene::DestroyRunning();
        Scene = std::make_unique<DravonScene>();
    }
    void TearDown() override
    {
        // The order matters: the scene goes first, then the manager with the entities placed in
        // it, and last the templates those entities were made from.
        Scene.reset();
        Manager.Close();
        Templates.clear();
    }

    MeshTemplate& BoxTemplate(bool dynamic)
    {
        // Tests hold references to several templates at once. As each one has its own allocation,
        // a growing vector moves only the pointers and the references stay valid.
        Templates.push_back(std::make_unique<MeshTemplate>());
        MeshTemplate& made = *Templates.back();
        made.SetTypeId(ENTITY_MESH);
        // Properties are set by their registered names and from text, so these strings must match
        // the registration.
        made.GetRTTIClass()->FindProperty("Player collision type")->FromString(&made, "1");
        if (dynamic)
            made.GetRTTIClass()->FindProperty("Dynamic player collision")->FromString(&made, "1");
        return made;
    }

    // Places a mesh in the world without telling the scene; each test passes the result to
    // AddEntity or AddMeshOccluders itself.
    Entity* Place(MeshTemplate& meshTemplate, const Matrix& placement, const BoundingBox4& bounds)
    {
        Entity* entity = meshTemplate.CreateEntity();
        entity->InitFromTemplate(&meshTemplate, 0);
        entity->SetParent(Manager.GetRootEntity());
        // Bounds and matrix are set after the template's initialisation, so the numbers of the
        // test stand whatever that step left in them.
        entity->SetLocalBoundingBox(bounds);
        entity->SetGlobalLocationMatrix(placement);
        return entity;
    }

    // A door-like game entity below `mesh`.
    DravonGameEntity* AddOwner(Entity* mesh, const char* name)
    {
        // The owner must hang below the mesh before the mesh is given to the scene, because that
        // call decides whether the rectangle has an owner and which list it goes to.
        auto* owner = new DravonGameEntity();
        owner->SetName(name);
        owner->SetParent(mesh);
        return owner;
    }

    EntityManager& Manager = GetEntityManager();
    std::unique_ptr<DravonScene> Scene;
    std::vector<std::unique_ptr<MeshTemplate>> Templates;
};

// Upright as the scenes place their pieces: the template's y up the world's
// z, its z towards the back.
Matrix OccluderUpright(float x, float z)
{
    // For example, the local corner (1, 0.5, 0.1) placed at (3, 2) lands at x 3 + 1 = 4 and z 2 +
    // 0.5 = 2.5; its local z only moves it to y -0.1, which the rectangle ignores.
    Matrix placement = Matrix::ONE;
    placement[1] = Vector(0.0f, 0.0f, 1.0f, 0.0f);
    placement[2] = Vector(0.0f, -1.0f, 0.0f, 0.0f);
    placement[3] = Vector(x, 0.0f, z, 1.0f);
    return placement;
}

TEST_F(SceneOccluders, AStaticMeshGivesItsBoxUnderItsWorldMatrixThroughAddEntity)
{
    MeshTemplate& panel = BoxTemplate(false);
    Scene->AddEntity(Place(panel, OccluderUpright(3.0f, 2.0f), OccluderBounds(-1.0f, -0.1f, 1.0f, 0.1f)));
    // Without a game entity below it a dynamic mesh is a static one.
    MeshTemplate& door = BoxTemplate(true);
    // Its child is a plain Entity and no game entity, so the mesh counts as static although its
    // template is dynamic. The flat placement gives x 8 - 0.5 to 8 + 0.5 and z 0 to 2.
    Entity* lone = Place(door, OccluderPlacement(8.0f, 0.0f), OccluderBounds(-0.5f, 0.0f, 0.5f, 2.0f));
    (new Entity())->SetParent(lone);
    Scene->AddEntity(lone);
    // A null mesh must add nothing; the lists checked below hold just the two rectangles from
    // before.
    Scene->AddMeshOccluders(nullptr);

    // The panel's y (-0.5 to 0.5 of the bounds) stands up along z.
    EXPECT_EQ(Describe(Scene->GetBoxOccluders()), "(2 1.5)-(4 2.5) (7.5 0)-(8.5 2)");
    EXPECT_TRUE(Scene->GetDynamicOccluders().IsEmpty());
}

TEST_F(SceneOccluders, NodePairsSpanTheRectanglesWhileBothNodesOfAPairExist)
{
    struct Case
    {
        const char* what;
        std::vector<const char*> names;
        std::vector<Vector> positions;
        std::string expected;
    };
    const Vector o(0.0f, 0.0f, 0.0f, 1.0f);
    // With the upright placement at x 10, the node (0.2, 2) lies at (10.2, 2). The second pair
    // runs from (1.5, 1) to (1, 0), and still gives (11 0)-(11.5 1), so the corners may come in
    // either order. In the second row the missing Occlusion02 ends the search, although 03 and 04
    // are both there. The box in the other rows is 10 - 1 to 10 + 1 by -0.5 to 0.5.
    const Case cases[] = {
        {"two pairs, the fifth node alone left out",
         {"Root", "Occlusion01", "Occlusion02", "Occlusion03", "Occlusion04", "Occlusion05"},
         {o, Vector(0, 0, 0, 1), Vector(0.2f, 2, 0, 1), Vector(1.5f, 1, 0, 1), Vector(1, 0, 0, 1),
          Vector(3, 3, 0, 1)},
         "(10 0)-(10.2 2) (11 0)-(11.5 1)"},
        {"a pair without its second node: the box",
         {"Root", "Occlusion01", "Occlusion03", "Occlusion04"},
         {o, Vector(0, 0, 0, 1), Vector(1, 0, 0, 1), Vector(1, 1, 0, 1)},
         "(9 -0.5)-(11 0.5)"},
        {"no nodes of that name: the box",
         {"Root", "Occlusion1", "Occlusion2"},
         {o, o, o},
         "(9 -0.5)-(11 0.5)"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Rectangles pile up in a scene, so each row takes a new one and its expected text covers
        // its own mesh alone.
        Scene = std::make_unique<DravonScene>();
        MeshTemplate& wall = BoxTemplate(false);
        wall.SetHierarchy(0, OccluderSkeleton(c.names, c.positions));
        Entity* entity = Place(wall, OccluderUpright(10.0f, 0.0f), OccluderBounds(-1.0f, -0.1f, 1.0f, 0.1f));
        ASSERT_NE(MeshEntity::From(entity), nullptr);
        Scene->AddMeshOccluders(entity);
        EXPECT_EQ(Describe(Scene->GetBoxOccluders()), c.expected);
    }
}

// Ownership is fixed when the mesh is added: the rectangle goes to the dynamic list and the owner
// learns its range there, which HasOccluderCells shows before and after.
TEST_F(SceneOccluders, ADynamicMeshsFirstGameEntityChildOwnsItsRangeAndSwitchesIt)
{
    MeshTemplate& panel = BoxTemplate(false);
    MeshTemplate& door = BoxTemplate(true);
    Scene->AddEntity(Place(panel, OccluderPlacement(0.0f, 0.0f), OccluderBounds(-1, 0, 1, 2)));
    Entity* front = Place(door, OccluderPlacement(4.0f, 0.0f), OccluderBounds(-0.5f, 0, 0.5f, 2));
    DravonGameEntity* frontOwner = AddOwner(front, "FrontDoor");
    Entity* back = Place(door, OccluderPlacement(8.0f, 0.0f), OccluderBounds(-0.5f, 0, 0.5f, 2));
    (new Entity())->SetParent(back);
    // A plain entity already hangs below this mesh, so the owner is the first child that is a game
    // entity, not simply the first child. The bystander comes later and gets no range.
    DravonGameEntity* backOwner = AddOwner(back, "BackDoor");
    DravonGameEntity* bystander = AddOwner(back, "Bystander");
    EXPECT_FALSE(frontOwner->HasOccluderCells());
    Scene->AddMeshOccluders(front);
    Scene->AddMeshOccluders(back);

    EXPECT_EQ(Describe(Scene->GetBoxOccluders()), "(-1 0)-(1 2)");
    EXPECT_EQ(Describe(Scene->GetDynamicOccluders()), "(3.5 0)-(4.5 2) (7.5 0)-(8.5 2)");
    EXPECT_TRUE(frontOwner->HasOccluderCells());
    EXPECT_TRUE(backOwner->HasOccluderCells());
    EXPECT_FALSE(bystander->HasOccluderCells());

    // Each owner switches its own rectangle only.
    backOwner->EnableDynamicOccluder(false);
    EXPECT_EQ(Scene->GetDynamicOccluders()[0].Enabled, 1);
    EXPECT_EQ(Scene->GetDynamicOccluders()[1].Enabled, 0);
    bystander->EnableDynamicOccluder(false);
    frontOwner->EnableDynamicOccluder(false);
    // Switching off and on again ends at 1 for the front door, while the back door's 0 must stay
    // untouched by both calls.
    frontOwner->EnableDynamicOccluder(true);
    EXPECT_EQ(Scene->GetDynamicOccluders()[0].Enabled, 1);
    EXPECT_EQ(Scene->GetDynamicOccluders()[1].Enabled, 0);
    // Its set-up tells the rectangles the owner's flag as it stands.
    Scene->GetDynamicOccluders()[1].Enabled = 1;
    // The rectangle was just set to 1 behind the owner's back. The owner's own flag is still off
    // from the earlier call, so Init has to write 0 again.
    backOwner->Init();
    EXPECT_EQ(Scene->GetDynamicOccluders()[1].Enabled, 0);
}

TEST_F(SceneOccluders, TheSettersTouchOnlyTheirRangeClippedToTheList)
{
    MeshTemplate& door = BoxTemplate(true);
    // Four doors, each 1 wide and 2 apart, added from left to right, so that list index and loop
    // index agree.
    for (int i = 0; i < 4; ++i)
    {
        Entity* mesh =
            Place(door, OccluderPlacement(static_cast<float>(i) * 2.0f, 0.0f), OccluderBounds(0, 0, 1, 2));
        AddOwner(mesh, "Owner");
        Scene->AddMeshOccluders(mesh);
    }
    DynarraySafe<OccluderRect>& rects = Scene->GetDynamicOccluders();
    ASSERT_EQ(rects.Size(), 4);
    // A counter other than zero makes it visible which rectangles SetDynamicOccludersState resets.
    for (OccluderRect& rect : rects)
        rect.Counter = 5.0f;
    const auto enabled = [&]
    {
        std::string text;
        for (const OccluderRect& rect : rects)
            text += std::to_string(rect.Enabled);
        return text;
    };
    // Writes key/counter for each rectangle, so "4/0" is a rectangle with key 4 whose counter was
    // reset.
    const auto states = [&]
    {
        std::string text;
        for (const OccluderRect& rect : rects)
            text += std::to_string(rect.StateKey) + "/" + std::to_string(static_cast<int>(rect.Counter)) + " ";
        return text;
    };

    // The range is half open: -3 to 2 is clipped to indices 0 and 1, giving "0011", and 3 to 99
    // below leaves just index 3.
    Scene->SetDynamicOccludersEnabled(-3, 2, 0);
    EXPECT_EQ(enabled(), "0011");
    Scene->SetDynamicOccludersEnabled(3, 99, 0);
    EXPECT_EQ(enabled(), "0010");
    // An empty range and a reversed one must both change nothing. The reversed call tries to write
    // 1, which would show in the text if it reached a rectangle.
    Scene->SetDynamicOccludersEnabled(2, 2, 0);
    Scene->SetDynamicOccludersEnabled(3, 1, 1);
    EXPECT_EQ(enabled(), "0010");

    // Index 2 gets the key in advance, so the next call finds one rectangle to change and one that
    // already matches. Index 1 goes to 4/0, while index 2 keeps its counter at 5. The call returns
    // true as soon as one key changed.
    rects[2].StateKey = 4;
    EXPECT_TRUE(Scene->SetDynamicOccludersState(1, 3, 4)) << "the second one's key changes";
    EXPECT_EQ(states(), "0/5 4/0 4/5 0/5 ");
    EXPECT_FALSE(Scene->SetDynamicOccludersState(1, 3, 4)) << "both hold the key already";
    EXPECT_FALSE(Scene->SetDynamicOccludersState(6, 9, 2)) << "outside the list";
    // Clipped to the whole list. None of the four holds key 2 yet, so all of them change and have
    // their counters reset.
    EXPECT_TRUE(Scene->SetDynamicOccludersState(-1, 99, 2));
    EXPECT_EQ(states(), "2/0 2/0 2/0 2/0 ");
}

TEST_F(SceneOccluders, OptimisingMergesEachListAndLogsItsCounts)
{
    MeshTemplate& panel = BoxTemplate(false);
    // Kept by the fixture: its entities live until the manager closes.
    Templates.push_back(std::make_unique<MeshTemplate>());
    MeshTemplate& walkable = *Templates.back();
    walkable.SetTypeId(ENTITY_MESH);
    // This property alone, without a collision type, sends the mesh to the fall occluders and not
    // to the box list.
    walkable.GetRTTIClass()->FindProperty("Expands walkable area")->FromString(&walkable, "1");
    // Each panel reaches 1 to either side, so these cover -1 to 1, 1 to 3 and 3 to 5 and join into
    // -1 to 5. The fourth, at 19 to 21, touches none of them.
    for (const float x : {0.0f, 2.0f, 4.0f})
        Scene->AddEntity(Place(panel, OccluderPlacement(x, 0.0f), OccluderBounds(-1, 0, 1, 2)));
    Scene->AddEntity(Place(panel, OccluderPlacement(20.0f, 0.0f), OccluderBounds(-1, 0, 1, 2)));
    // The two areas cover z -1 to 1 and 1 to 3 and stack into -1 to 3. The third starts at x 7,
    // away from their edge at 2, and stays separate.
    for (const float z : {0.0f, 2.0f})
        Scene->AddEntity(Place(walkable, OccluderPlacement(0.0f, z), OccluderBounds(-2, -1, 2, 1)));
    Scene->AddEntity(Place(walkable, OccluderPlacement(9.0f, 0.0f), OccluderBounds(-2, -1, 2, 1)));

    // Capturing starts only after the meshes are added, so lines logged while adding them are not
    // caught.
    LogCapture log;
    Scene->OptimizeBoxOccluders();
    Scene->OptimizeFallOccluders();

    EXPECT_EQ(Describe(Scene->GetBoxOccluders()), "(-1 0)-(5 2) (19 0)-(21 2)");
    EXPECT_EQ(Describe(Scene->GetFallOccluders()), "(-2 -1)-(2 3) (7 -1)-(11 1)");
    std::vector<std::string> lines;
    for (const LogCapture::Line& line : log.Lines())
    {
        if (line.channel == 4)
            lines.push_back(line.text);
    }
    // The count is asserted before the lines are indexed. Their order follows the two calls, box
    // list first.
    ASSERT_EQ(lines.size(), 2u) << log.All();
    EXPECT_NE(lines[0].find("Dravon box occluder optimization. Initial: 4, final: 2"), std::string::npos);
    EXPECT_NE(lines[1].find("Dravon FALL occluders optimization. Initial: 3, final: 2"), std::string::npos);
}
} // namespace sceneoccluderstest
