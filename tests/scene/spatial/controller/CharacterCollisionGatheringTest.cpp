/*
 * Places boxes and small meshes around a controller and checks which triangles it collects from a
 * fixed query box. Gather fills the controller's working triangle list and returns its count, and
 * the tests then read that same list for planes and corners. A box stands for the plain case of
 * twelve triangles, so a count of 8 or 0 shows what was filtered out. The last test builds its own
 * vertex and index buffers, in two position formats, to check decoding and per-material skipping.
 */
#include "ControllerSceneKit.h"

#include "scene/layers/EntityLayer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace controllertest;

namespace
{
class CollisionGathering : public ControllerScene
{
protected:
    void SetUp() override
    {
        ControllerScene::SetUp();
        Walker = PlaceWalker(Point(0, 0, 0));
        Controller = std::make_unique<VerySimpleCharacterController>(Walker, kRadius);
    }

    i32 Gather(const Entity* ignored = nullptr) { return Controller->_GatherTriangles(Query, ignored); }

    // Every triangle's normal points away from `centre`.
    void ExpectFacingAwayFrom(const Vector& centre)
    {
        // The plane equation gives the signed distance of the centre, negative when it lies behind
        // the face. For a face at x = 1 with normal (-1, 0, 0), w is 1, and the centre (2, 0, 0)
        // gives -2 + 1 = -1.
        for (const CollisionTriangle& triangle : Controller->GetWorkingTriangles())
            EXPECT_LT(Vector::Dot3(triangle.plane, centre) + triangle.plane.w, 0.0f);
    }

    MeshEntity* Walker = nullptr;
    std::unique_ptr<VerySimpleCharacterController> Controller;
    BoundingBox4 Query{Point(-5, -5, -5), Point(5, 5, 5)};
};

// A mesh data of one square (two triangles) at y = 1 over x, z in [-1, 1] in
// preset 0's first material, and one more triangle at y = 2 in a second
// material whose collision flag is `secondFlag`. Positions as three floats,
// or as four normalised shorts decoded with scale 2 and offset (0, 0.5, 0).
MeshTemplateRenderingData* MakeFaceMeshData(bool quantised, i8 secondFlag)
{
    // Corners 0 to 3 are the square; corner 4 is the apex of the extra triangle, which leans up
    // from the square's x = -1 edge.
    const float corners[5][3] = {{-1, 1, -1}, {-1, 1, 1}, {1, 1, 1}, {1, 1, -1}, {0, 2, 0}};
    // The order fixes the normals: for 0, 1, 2 the edges (0, 0, 2) and (2, 0, 2) have the cross
    // product (0, 4, 0), so the square faces up.
    const u16 indices[] = {0, 1, 2, 0, 2, 3, 0, 4, 1};

    auto* data = new MeshTemplateRenderingData();
    MeshShaderPreset preset;
    preset.m_name = NameString("Default");
    MeshMaterial square;
    square.m_triangleCount = 2;
    MeshMaterial extra;
    // Counted in indices, not triangles: the square's two triangles use indices 0 to 5.
    extra.m_firstIndex = 6;
    extra.m_triangleCount = 1;
    if (secondFlag < 0)
        extra.m_flags |= kMeshMaterialNoWalkMapCollision;
    preset.m_materials.Add(square);
    preset.m_materials.Add(extra);
    data->m_shaderPresets.Add(preset);

    std::vector<u8> vertices;
    for (const auto& corner : corners)
    {
        if (quantised)
        {
            // (p - offset) / scale in -1..1, as shorts.
            const float decoded[4] = {corner[0] / 2.0f, (corner[1] - 0.5f) / 2.0f, corner[2] / 2.0f, 0.0f};
            for (float value : decoded)
            {
                // The two factors match the uneven range of a short, so -1 gives -32768 and 1
                // gives 32767 without overflow. The apex height 0.75 is stored as 24575, an x of
                // -1 as -16384.
                const i16 stored = static_cast<i16>(value < 0 ? value * 32768.0f : value * 32767.0f);
                const u8* bytes = reinterpret_cast<const u8*>(&stored);
                vertices.insert(vertices.end(), bytes, bytes + sizeof(stored));
            }
        }
        else
        {
            const u8* bytes = reinterpret_cast<const u8*>(corner);
            vertices.insert(vertices.end(), bytes, bytes + sizeof(corner));
        }
    }
    data->m_collisionVertexFormat =
        quantised ? kMeshCollisionPositionsShort4N : kMeshCollisionPositionsFloat3;
    // Must equal the bytes written per corner above: four shorts or three floats.
    data->m_collisionVertexStride = quantised ? 8 : 12;
    // Set for both formats, yet the float case expects the square at y = 1 and not at 2 * 1 + 0.5,
    // so only the shorts may be decoded with them.
    data->m_positionScale = Vector(2.0f, 2.0f, 2.0f, 1.0f);
    data->m_positionOffset = Vector(0.0f, 0.5f, 0.0f, 1.0f);
    data->m_collisionVertexCount = 5;
    data->m_collisionVertices = new u8[vertices.size()];
    std::memcpy(data->m_collisionVertices, vertices.data(), vertices.size());
    data->m_collisionIndexCount = 9;
    data->m_collisionIndices = new u16[9];
    std::memcpy(data->m_collisionIndices, indices, sizeof(indices));
    return data;
}
} // namespace

TEST_F(CollisionGathering, ABoxGivesTwelveOutwardTrianglesAlsoWhenMirrored)
{
    MeshEntity* box = PlaceBox(Point(1, -1, -1), Point(3, 1, 1));
    ASSERT_EQ(Gather(), 12);
    ASSERT_EQ(Controller->GetWorkingTriangles().Size(), 12);
    ExpectFacingAwayFrom(Point(2, 0, 0));

    Matrix mirrored = Matrix::ONE;
    // X is negated and then moved by 2, so local x = 1 lands at 1 and local x = -1 at 3, and the
    // centre stays at (2, 0, 0). Mirroring reverses the winding, so normals taken from unchanged
    // corner order would point inwards.
    mirrored.rows[0] = Direction(-1, 0, 0);
    mirrored.rows[3] = Point(2, 0, 0);
    box->SetGlobalLocationMatrix(mirrored);
    ASSERT_NE(box->GetEnforcedRenderingFlags() & kEnforcedRenderingMirrored, 0u);
    ASSERT_EQ(Gather(), 12);
    ExpectFacingAwayFrom(Point(2, 0, 0));
}

TEST_F(CollisionGathering, OnlyTrianglesReachingTheQueryBoxAreKept)
{
    // A long wall: its end caps lie outside the query box, its top and bottom
    // overlap it.
    PlaceBox(Point(1, -1, -20), Point(3, 1, 20));
    const i32 count = Gather();
    // Six faces of two triangles make 12; the caps at z = -20 and z = 20 lie beyond the query's 5
    // and take away 4.
    EXPECT_EQ(count, 8);
    for (const CollisionTriangle& triangle : Controller->GetWorkingTriangles())
        EXPECT_EQ(triangle.plane.z, 0.0f) << "no end cap";
}

TEST_F(CollisionGathering, EntitiesTheControllerDoesNotCollideWithAddNothing)
{
    struct Case
    {
        const char* what;
        // The ignored pointer is passed by reference so that a case can name the box itself, which
        // exists only once the loop has placed it.
        void (*prepare)(MeshEntity& entity, const Entity*& ignored);
    };
    const Case cases[] = {
        {"ghost mode",
         [](MeshEntity& entity, const Entity*&) { entity.RaiseFlag(ENTITYFLAG_GHOSTMODE, false); }},
        {"the ignored entity", [](MeshEntity& entity, const Entity*& ignored) { ignored = &entity; }},
        {"a layer hidden in game", [](MeshEntity& entity, const Entity*&) { entity.SetLayer(201); }},
    };
    EntityLayer hidden;
    // Has to match the layer number that the third case gives its box.
    hidden.SetId(201);
    hidden.SetVisibleInGame(false);

    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        MeshEntity* box = PlaceBox(Point(1, -1, -1), Point(3, 1, 1));
        const Entity* ignored = nullptr;
        c.prepare(*box, ignored);
        EXPECT_EQ(Gather(ignored), 0);
        EXPECT_EQ(Controller->GetWorkingTriangles().Size(), 0);
        // Each case needs an empty scene: the box of the second case is ignored only by its own
        // Gather call and would be counted in the next one.
        box->DeleteMe();
        Sync();
    }

    // "None" never collides, and the controller's own entity neither.
    Place(MakeObstacleTemplate(Point(-1, -1, -1), Point(1, 1, 1), 0), Point(2, 0, 0));
    VerySimpleCharacterController onBox(PlaceBox(Point(-1, -1, -1), Point(1, 1, 1)), kRadius);
    // The one count covers both rules, since the obstacle at x = 2 and the controller's own box at
    // the origin both lie inside the query.
    EXPECT_EQ(onBox._GatherTriangles(Query, nullptr), 0);
}

TEST_F(CollisionGathering, FacesComeFromTheMeshDataPerMaterial)
{
    struct Case
    {
        const char* what;
        bool quantised;
        i8 secondFlag;
        i32 expected;
    };
    const Case cases[] = {
        {"floats", false, 0, 3},
        {"normalised shorts", true, 0, 3},
        {"a material flagged negative is skipped", false, -1, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        MeshTemplate* faces = MakeTemplate(MakeFaceMeshData(c.quantised, c.secondFlag), "Faces");
        // With this type the expected counts are those of the mesh's own triangles; a box would
        // give 12.
        ASSERT_TRUE(faces->SetPropertyFromString("Player collision type", "2"));
        // Minimum and maximum corner, each with a w of 1, enclosing the square and the apex at y =
        // 2.
        ASSERT_TRUE(faces->SetPropertyFromString("Collision bounding box", "-1 0 -1 1 1 2 1 1"));
        MeshEntity* entity = Place(faces, Point(2, 0, 0));
        ASSERT_EQ(Gather(), c.expected);

        // The first triangle keeps its mesh order and is moved by the entity's (2, 0, 0): corner
        // (-1, 1, -1) arrives at (1, 1, -1) and corner (1, 1, 1) at (3, 1, 1). The tolerance of
        // 1e-3 leaves room for the shorts, whose step is about 2 / 32767 = 0.00006.
        const CollisionTriangle& first = Controller->GetWorkingTriangles()[0];
        EXPECT_NEAR(first.p0.x, 1.0f, 1e-3f);
        EXPECT_NEAR(first.p0.y, 1.0f, 1e-3f);
        EXPECT_NEAR(first.p0.z, -1.0f, 1e-3f);
        EXPECT_NEAR(first.p2.x, 3.0f, 1e-3f);
        EXPECT_NEAR(first.p2.z, 1.0f, 1e-3f);
        EXPECT_NEAR(first.plane.y, 1.0f, 1e-5f);
        EXPECT_NEAR(first.plane.w, -1.0f, 1e-3f);
        entity->DeleteMe();
        Sync();
    }
}
