#include "MeshCollisionDataKit.h"
#include "MeshEntityScene.h"

#include "core/profiler/Profiler.h"
#include "scene/spatial/LOSResult.h"

#include <string>

using namespace meshtest;
using namespace meshcollisionkit;

namespace meshlostest
{
// What blocked a segment: nothing, the template's collision box, or the
// mesh's faces.
enum class Blocker
{
    None,
    Box,
    Faces,
};

// Entities stand at (10, 0, 10); segments run along +x at height 0 from
// x = 0 to x = 20 and pass z = 10.2. The unit collision box meets them at
// x = 9, a wall at local x = w at x = 10 + w.
const Vector kFrom(0.0f, 0.0f, 10.2f, 1.0f);
const Vector kTo(20.0f, 0.0f, 10.2f, 1.0f);
const Vector kPlace(10.0f, 0.0f, 10.0f, 1.0f);

class MeshLOS : public MeshScene
{
protected:
    // A template of walls at local x = 0.5 in material 0 and, when
    // `secondWall` is not 0, at that x in material 1 with `secondFlags`,
    // with the unit collision box and the three collision types given.
    MeshTemplate* MakeWallTemplate(u32 player, u32 rough, u32 exact, float secondWall = 0.0f,
                                   u32 secondFlags = 0)
    {
        std::vector<CollisionVertex> vertices;
        std::vector<CollisionMaterial> materials{{AddWall(vertices, 0.5f)}};
        if (secondWall != 0.0f)
            materials.push_back({AddWall(vertices, secondWall), secondFlags});
        MeshTemplate* made = MakeTemplate(MakeCollisionMeshData(vertices, materials), "Walls");
        EXPECT_TRUE(made->SetPropertyFromString("Player collision type", std::to_string(player).c_str()));
        EXPECT_TRUE(made->SetPropertyFromString("Rough LOS collision type", std::to_string(rough).c_str()));
        EXPECT_TRUE(made->SetPropertyFromString("Exact LOS collision type", std::to_string(exact).c_str()));
        EXPECT_TRUE(made->SetPropertyFromString("Collision bounding box non source", "-1 -1 -1 1 1 1 1 1"));
        return made;
    }

    // Which shape blocked, checking the hit point (at `wallX` for faces) and
    // the direction reported.
    static Blocker Test(MeshEntity* mesh, u32 flags, float wallX = 10.5f)
    {
        LOSResult result;
        if (mesh->TestLOS(kFrom, kTo, flags, 0, result))
        {
            EXPECT_EQ(result.Result, LOSRESULT_NONE);
            return Blocker::None;
        }
        EXPECT_EQ(result.Result, LOSRESULT_ENTITY);
        EXPECT_EQ(result.Entity, mesh);
        EXPECT_NEAR(result.Point.z, 10.2f, 1e-5f);
        EXPECT_EQ(result.Point.w, 1.0f);
        if (std::fabs(result.Point.x - 9.0f) < 1e-4f)
        {
            EXPECT_EQ(result.Normal, kTo - kFrom);
            return Blocker::Box;
        }
        EXPECT_NEAR(result.Point.x, wallX, 1e-4f);
        // The face's normal, not normalised: along the wall's axis.
        EXPECT_GT(result.Normal.x, 0.0f);
        EXPECT_EQ(result.Normal.y, 0.0f);
        EXPECT_EQ(result.Normal.z, 0.0f);
        return Blocker::Faces;
    }
};
} // namespace meshlostest

using namespace meshlostest;

// The query's flags choose the collision type (player under the walk-map
// flag, else exact under the exact flag, else rough), and the type the
// shape.
TEST_F(MeshLOS, FlagsAndCollisionTypesChooseTheShape)
{
    struct Case
    {
        const char* what;
        u32 player, rough, exact;
        u32 flags;
        Blocker expected;
    };
    const Case cases[] = {
        {"rough none", 2, 0, 2, 0, Blocker::None},
        {"rough box", 0, 1, 0, 0, Blocker::Box},
        {"rough faces", 0, 2, 0, 0, Blocker::Faces},
        {"exact none", 2, 2, 0, LOSFLAG_EXACT, Blocker::None},
        {"exact box", 0, 0, 1, LOSFLAG_EXACT, Blocker::Box},
        {"exact faces", 0, 0, 2, LOSFLAG_EXACT, Blocker::Faces},
        {"walk map none", 0, 2, 2, LOSFLAG_QUERYWALKMAP, Blocker::None},
        {"walk map box", 1, 0, 0, LOSFLAG_QUERYWALKMAP, Blocker::Box},
        {"walk map faces", 2, 0, 0, LOSFLAG_QUERYWALKMAP, Blocker::Faces},
        {"walk map wins over exact", 0, 2, 2, LOSFLAG_QUERYWALKMAP | LOSFLAG_EXACT, Blocker::None},
        {"walk map box under the exact flag: faces", 1, 0, 1, LOSFLAG_QUERYWALKMAP | LOSFLAG_EXACT,
         Blocker::Faces},
        {"binary and two-sided leave the choice", 0, 1, 0, LOSFLAG_BINARY | LOSFLAG_FORCETWOSIDED,
         Blocker::Box},
        {"rough of another value: box", 0, 3, 0, 0, Blocker::Box},
        {"walk map of another value: box", 3, 0, 0, LOSFLAG_QUERYWALKMAP, Blocker::Box},
        {"exact of another value: faces", 0, 0, 3, LOSFLAG_EXACT, Blocker::Faces},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        MeshEntity* mesh = Place(MakeWallTemplate(c.player, c.rough, c.exact), kPlace);
        EXPECT_EQ(Test(mesh, c.flags), c.expected);
    }
}

// Walls at local x = 0.8 (material 0) and x = 0.5 (material 1, flagged
// kMeshMaterialNoWalkMapCollision), every collision type faces.
TEST_F(MeshLOS, MaterialsAndEntityFlagsDecideWhichWallBlocks)
{
    struct Case
    {
        const char* what;
        u32 flags;
        bool losDisabled;
        Blocker expected;
        float wallX;
    };
    const Case cases[] = {
        {"the nearest wall of all materials", 0, false, Blocker::Faces, 10.5f},
        {"binary: the first material with a hit", LOSFLAG_BINARY, false, Blocker::Faces, 10.8f},
        {"walk map: the flagged material is left out", LOSFLAG_QUERYWALKMAP, false, Blocker::Faces, 10.8f},
        {"collision disable allowed: left out too", LOSFLAG_ALLOWCOLLISIONDISABLE, false, Blocker::Faces,
         10.8f},
        {"disabled line of sight blocks a plain query", 0, true, Blocker::Faces, 10.5f},
        {"disabled line of sight passes when allowed", LOSFLAG_ALLOWCOLLISIONDISABLE, true, Blocker::None,
         0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::vector<CollisionVertex> vertices;
        const std::vector<u16> far = AddWall(vertices, 0.8f);
        const std::vector<u16> near = AddWall(vertices, 0.5f);
        MeshTemplate* walls = MakeTemplate(
            MakeCollisionMeshData(vertices, {{far}, {near, kMeshMaterialNoWalkMapCollision}}), "Walls");
        for (const char* type :
             {"Player collision type", "Rough LOS collision type", "Exact LOS collision type"})
            ASSERT_TRUE(walls->SetPropertyFromString(type, "2"));
        MeshEntity* mesh = Place(walls, kPlace);
        if (c.losDisabled)
            mesh->RaiseFlag(ENTITYFLAG_DISABLE_LOS, false);
        EXPECT_EQ(Test(mesh, c.flags, c.wallX), c.expected);
    }
}

// Turned a quarter about y (local x along world z) and scaled by 2: the
// wall at local x = 0.5 stands at world z = 11 and faces a segment along +z.
TEST_F(MeshLOS, FaceHitsComeBackInWorldSpace)
{
    MeshEntity* mesh = Place(MakeWallTemplate(0, 2, 0), kPlace);
    Matrix placed = Matrix::ONE;
    placed.rows[0] = Vector(0.0f, 0.0f, 2.0f, 0.0f);
    placed.rows[1] = Vector(0.0f, 2.0f, 0.0f, 0.0f);
    placed.rows[2] = Vector(-2.0f, 0.0f, 0.0f, 0.0f);
    placed.rows[3] = kPlace;
    mesh->SetGlobalLocationMatrix(placed);

    LOSResult result;
    ASSERT_FALSE(
        mesh->TestLOS(Vector(9.6f, 0.0f, 0.0f, 1.0f), Vector(9.6f, 0.0f, 20.0f, 1.0f), 0, 0, result));
    EXPECT_NEAR(result.Point.x, 9.6f, 1e-5f);
    EXPECT_NEAR(result.Point.y, 0.0f, 1e-5f);
    EXPECT_NEAR(result.Point.z, 11.0f, 1e-5f);
    EXPECT_EQ(result.Normal.x, 0.0f);
    EXPECT_EQ(result.Normal.y, 0.0f);
    EXPECT_GT(result.Normal.z, 0.0f);
    // From the other side the one-sided faces let it pass.
    EXPECT_TRUE(mesh->TestLOS(Vector(9.6f, 0.0f, 20.0f, 1.0f), Vector(9.6f, 0.0f, 0.0f, 1.0f), 0, 0, result));
    EXPECT_FALSE(mesh->TestLOS(Vector(9.6f, 0.0f, 20.0f, 1.0f), Vector(9.6f, 0.0f, 0.0f, 1.0f),
                               LOSFLAG_FORCETWOSIDED, 0, result));
    EXPECT_NEAR(result.Point.z, 11.0f, 1e-5f);
}

// The triangle test itself, in mesh space, on one wall at x = 0.5 and a
// segment from (-1, 0, 0.2) to (1, 0, 0.2).
TEST_F(MeshLOS, TriangleTestNeedsItsDataAndReadsOnlyTheCopies)
{
    std::vector<CollisionVertex> vertices;
    const std::vector<u16> wall = AddWall(vertices, 0.5f);
    MeshTemplate* walls = MakeTemplate(MakeCollisionMeshData(vertices, {{wall}}), "Walls");
    MeshTemplateRenderingData* data = walls->GetMeshData(0);
    MeshTemplate* empty = MakeTemplate(nullptr, "Empty");
    const Vector from(-1.0f, 0.0f, 0.2f, 1.0f);
    const Vector to(1.0f, 0.0f, 0.2f, 1.0f);

    struct Case
    {
        const char* what;
        const MeshTemplate* meshTemplate;
        u32 format;
        bool vertices;
        u32 vertexCount;
        i32 preset;
        bool hit;
        u32 tested;
    };
    const Case cases[] = {
        {"all there", walls, kMeshCollisionPositionsFloat3, true, 4, 0, true, 2},
        {"no mesh data", empty, kMeshCollisionPositionsFloat3, true, 4, 0, false, 0},
        {"no vertices", walls, kMeshCollisionPositionsFloat3, false, 4, 0, false, 0},
        {"no vertex count", walls, kMeshCollisionPositionsFloat3, true, 0, 0, false, 0},
        {"preset index at the count", walls, kMeshCollisionPositionsFloat3, true, 4, 1, false, 0},
        {"negative preset index", walls, kMeshCollisionPositionsFloat3, true, 4, -1, false, 0},
        {"a format of neither layout", walls, 0, true, 4, 0, false, 0},
        {"a format of both layouts", walls, kMeshCollisionPositionsFloat3 | kMeshCollisionPositionsShort4N,
         true, 4, 0, false, 0},
        {"blend data after floats reads the floats", walls,
         kMeshCollisionPositionsFloat3 | kMeshCollisionBlendData, true, 4, 0, true, 2},
        {"the triangle using a vertex beyond the count is skipped", walls, kMeshCollisionPositionsFloat3,
         true, 3, 0, false, 1},
    };
    Profiler& profiler = GetProfiler();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const float before = profiler.GetCounterValue(kCounterLOSTriangles);
        LOSResult result;
        const bool clear = c.meshTemplate->TestLOSTriangles(
            from, to, 0, result, c.format, c.vertices ? data->m_collisionVertices : nullptr,
            data->m_collisionVertexStride, c.vertexCount, c.preset);
        EXPECT_EQ(clear, !c.hit);
        EXPECT_EQ(profiler.GetCounterValue(kCounterLOSTriangles) - before, static_cast<float>(c.tested));
        if (c.hit)
        {
            EXPECT_EQ(result.Point, Vector(0.5f, 0.0f, 0.2f, 1.0f));
        }
    }

    // A material reaching past the index copy is cut at its end; without an
    // index copy nothing is hit.
    data->m_shaderPresets[0].m_materials[0].m_triangleCount = 1000;
    LOSResult result;
    const float before = profiler.GetCounterValue(kCounterLOSTriangles);
    EXPECT_FALSE(walls->TestLOSTriangles(from, to, 0, result, data->m_collisionVertexFormat,
                                         data->m_collisionVertices, data->m_collisionVertexStride, 4, 0));
    EXPECT_EQ(profiler.GetCounterValue(kCounterLOSTriangles) - before, 2.0f);
    data->m_collisionIndexCount = 0;
    EXPECT_TRUE(walls->TestLOSTriangles(from, to, 0, result, data->m_collisionVertexFormat,
                                        data->m_collisionVertices, data->m_collisionVertexStride, 4, 0));
}

// Packed positions decode with the mesh's position pair before the test.
TEST_F(MeshLOS, PackedPositionsAreDecodedWithTheMeshPair)
{
    std::vector<CollisionVertex> vertices;
    const std::vector<u16> wall = AddWall(vertices, 0.5f);
    MeshTemplate* walls =
        MakeTemplate(MakeCollisionMeshData(vertices, {{wall}}, true, false, Vector(0.5f, 0.0f, 0.0f, 1.0f),
                                           Vector(2.0f, 2.0f, 2.0f, 1.0f)),
                     "Packed");
    ASSERT_TRUE(walls->SetPropertyFromString("Rough LOS collision type", "2"));
    MeshEntity* mesh = Place(walls, kPlace);
    EXPECT_EQ(Test(mesh, 0), Blocker::Faces);
}

// The scene's query finds the nearer of two walled entities through the
// grid and hands back the face's normal normalised.
TEST_F(MeshLOS, TheScenesQueryStopsAtTheNearestFace)
{
    MeshTemplate* walls = MakeWallTemplate(0, 2, 0);
    MeshEntity* farther = Place(walls, Vector(14.0f, 0.0f, 10.0f, 1.0f));
    MeshEntity* nearer = Place(walls, kPlace);
    LOSResult result;
    EXPECT_FALSE(Manager.LOS(kFrom, kTo, 0, result, 0, nullptr, nullptr));
    EXPECT_EQ(result.Entity, nearer);
    EXPECT_NEAR(result.Point.x, 10.5f, 1e-4f);
    EXPECT_NEAR(result.Normal.x, 1.0f, 1e-5f);

    EXPECT_FALSE(Manager.LOS(kFrom, kTo, 0, result, 0, nearer, nullptr));
    EXPECT_EQ(result.Entity, farther);
    EXPECT_NEAR(result.Point.x, 14.5f, 1e-4f);
}
