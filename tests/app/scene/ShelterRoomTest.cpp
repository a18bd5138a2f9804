#include "support/BuiltDataFixture.h"
#include "support/SourcePaths.h"

#include "core/math/MathConstants.h"
#include "rendercore/RenderTaskStream.h"
#include "renderer/lighting/RendererLightWrapper.h"
#include "renderer/meshes/MeshTemplateRenderingData.h"
#include "scene/EntityManager.h"
#include "scene/LightEntity.h"
#include "scene/MeshEntity.h"
#include "scene/loading/BinarySceneFormat.h"
#include "scene/templates/LightTemplate.h"
#include "scene/templates/MeshTemplate.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

// The Shelter's house as the game loads it: the cross-section of its two
// storeys, and the masked spot light in the store.

namespace shelterroom_test
{
class ShelterRoom : public BuiltDataFixture
{
protected:
    void SetUp() override
    {
        BuildAndMount(testsupport::DataSourceDir());
        Manager.NewScene();
        ASSERT_TRUE(Manager.LoadBinaryScene("Shelter", "scenes", kSceneLoadGame, 0, kSceneFilterAll))
            << m_log.All();
        ASSERT_FALSE(m_log.Contains("Unable to")) << m_log.All();
        ASSERT_FALSE(m_log.Contains("BinaryScene:")) << m_log.All();
    }

    // The entity's local box placed by its global matrix.
    static BoundingBox4 WorldBox(const Entity& entity)
    {
        BoundingBox4 box;
        entity.GetLocalBounds().Transform3D(box, entity.GetGlobalLocationMatrix());
        return box;
    }

    static float Axis(const Vector& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

    // The mesh entity named `name`, which must draw into the G-buffer and
    // cast shadows; null (with a failure) otherwise.
    MeshEntity* ShadowCastingMesh(const std::string& name)
    {
        MeshEntity* mesh = MeshEntity::From(Manager.FindEntityByName(name.c_str()));
        EXPECT_NE(mesh, nullptr) << name;
        if (mesh == nullptr)
            return nullptr;
        const MeshTemplate* meshTemplate = MeshTemplate::Of(mesh->GetTemplate());
        const MeshTemplateRenderingData* data =
            meshTemplate != nullptr ? meshTemplate->GetCurrentMeshData() : nullptr;
        EXPECT_NE(data, nullptr) << name;
        if (data == nullptr)
            return nullptr;
        EXPECT_EQ(1, data->m_drawnInGBufferPass) << name;
        EXPECT_EQ(1, data->m_castsShadows) << name;
        return mesh;
    }

    LogCapture m_log;
};

// The cross-section the side view shows (x across, z up, y the depth): the
// floor slabs of the two storeys 4 m apart and the roof, the back walls
// behind them, the outer walls with the entry, the partition with the door
// place, and the stair run and the ladder between the storeys.
TEST_F(ShelterRoom, TheHouseIsACrossSectionOfTwoStoreys)
{
    struct Piece
    {
        const char* name;
        BoundingBox4 box; // the world box, to 1 mm
    };
    auto Box = [](float x0, float y0, float z0, float x1, float y1, float z1)
    { return BoundingBox4{Vector(x0, y0, z0, 1.0f), Vector(x1, y1, z1, 1.0f)}; };
    const Piece pieces[] = {
        // The ground floor's top at z 0 under both ground rooms; the upper
        // floor's at z 4 from the stair's top to the hatch, the stairwell
        // (x 1.5 to 5.5) and the hatch (x 13 to 14) left open; the porch
        // roof over the hall west of the stairwell; the roof at z 8.
        {"Floor", Box(-2.0f, -2.0f, -0.1f, 14.0f, 2.0f, 0.0f)},
        {"UpperFloor", Box(5.5f, -2.0f, 3.9f, 13.0f, 2.0f, 4.0f)},
        {"PorchRoof", Box(-2.2f, -2.0f, 4.0f, 1.5f, 2.0f, 4.1f)},
        {"Roof", Box(1.3f, -2.0f, 8.0f, 14.2f, 2.0f, 8.1f)},
        // The entry: the west wall stands only above a way in 2.5 m high.
        {"WestWallLintel", Box(-2.2f, -2.2f, 2.5f, -2.0f, 2.0f, 4.0f)},
        {"EastWallGround", Box(14.0f, -2.2f, 0.0f, 14.2f, 2.0f, 4.0f)},
        {"EastWallUpper", Box(14.0f, -2.2f, 4.0f, 14.2f, 2.0f, 8.0f)},
        {"UpperWestWall", Box(1.3f, -2.2f, 4.0f, 1.5f, 2.0f, 8.0f)},
        // The door place between the hall and the store: the partition at
        // x 6 only above 2.5 m, up to the upper floor.
        {"PartitionLintel", Box(5.9f, -2.0f, 2.5f, 6.1f, 2.0f, 3.9f)},
        // The ladder's rails from the store's floor to the upper floor's,
        // through the hatch.
        {"LadderRail1", Box(13.18f, -0.03f, 0.0f, 13.26f, 0.03f, 4.0f)},
        {"LadderRail2", Box(13.74f, -0.03f, 0.0f, 13.82f, 0.03f, 4.0f)},
        // The last step of the stair run meets the upper floor.
        {"StairStep8", Box(5.0f, -0.9f, 3.5f, 5.5f, 0.9f, 4.0f)},
    };
    for (const Piece& piece : pieces)
    {
        MeshEntity* mesh = ShadowCastingMesh(piece.name);
        ASSERT_NE(mesh, nullptr);
        const BoundingBox4 box = WorldBox(*mesh);
        for (int axis = 0; axis < 3; ++axis)
        {
            EXPECT_NEAR(Axis(box.min, axis), Axis(piece.box.min, axis), 1e-3f) << piece.name << " axis " << axis;
            EXPECT_NEAR(Axis(box.max, axis), Axis(piece.box.max, axis), 1e-3f) << piece.name << " axis " << axis;
        }
    }

    // The back walls close each storey behind its rooms, end to end without
    // a gap: the ground storey from x -2 to 14, the upper one from 1.5.
    struct Row
    {
        const char* prefix;
        int panels;
        float from;
        float z0;
    };
    for (const Row& row : {Row{"GroundBackWall", 4, -2.0f, 0.0f}, Row{"UpperBackWall", 3, 1.5f, 4.0f}})
    {
        std::vector<std::pair<float, float>> spans;
        for (int i = 1; i <= row.panels; ++i)
        {
            const std::string name = row.prefix + std::to_string(i);
            MeshEntity* panel = ShadowCastingMesh(name);
            ASSERT_NE(panel, nullptr);
            const BoundingBox4 box = WorldBox(*panel);
            EXPECT_NEAR(box.max.y, -2.0f, 1e-4f) << name << " stands behind the rooms";
            EXPECT_NEAR(box.min.z, row.z0, 1e-4f) << name;
            EXPECT_NEAR(box.max.z, row.z0 + 4.0f, 1e-4f) << name;
            spans.emplace_back(box.min.x, box.max.x);
        }
        std::sort(spans.begin(), spans.end());
        EXPECT_NEAR(spans.front().first, row.from, 1e-4f) << row.prefix;
        EXPECT_NEAR(spans.back().second, 14.0f, 1e-4f) << row.prefix;
        for (size_t i = 1; i < spans.size(); ++i)
            EXPECT_NEAR(spans[i - 1].second, spans[i].first, 1e-4f) << row.prefix << " gap before panel " << i;
    }

    // The stair run climbs 45 degrees from the hall's floor at x 1.5 to the
    // upper floor's edge at x 5.5 in steps of 0.5 m, each step's top the
    // next half metre up.
    const Matrix& run = Manager.FindEntityByName("StairRun")->GetGlobalLocationMatrix();
    EXPECT_NEAR(run.rows[3].x, 3.5f, 1e-4f);
    EXPECT_NEAR(run.rows[3].z, 2.0f, 1e-4f);
    EXPECT_NEAR(run.rows[0].x, run.rows[0].z, 1e-4f) << "45 degrees";
    for (int step = 1; step <= 8; ++step)
    {
        const std::string name = "StairStep" + std::to_string(step);
        MeshEntity* block = ShadowCastingMesh(name);
        ASSERT_NE(block, nullptr);
        const BoundingBox4 box = WorldBox(*block);
        EXPECT_NEAR(box.max.z, 0.5f * static_cast<float>(step), 1e-4f) << name;
        EXPECT_NEAR(box.max.x, 1.5f + 0.5f * static_cast<float>(step), 1e-4f) << name;
    }
}

// The store's spot light hangs in front of the supply crate (on the
// camera's side) and shines down and back onto it and the back wall behind
// it, throwing the window mask: the texture named by the light loads and
// reaches the render-side record.
TEST_F(ShelterRoom, TheStoreSpotIsAMaskedSpotLightOverTheCrate)
{
    LightEntity* spot = LightEntity::From(Manager.FindEntityByName("StoreSpot"));
    ASSERT_NE(spot, nullptr);
    EXPECT_EQ(spot->GetLightType(), static_cast<u32>(kLightTypeSpot));
    RenderingTexture* mask = spot->GetMaskTexture();
    ASSERT_NE(mask, nullptr) << "the mask texture did not load\n" << m_log.All();

    RenderTaskStream::FlushTasks(true);
    const RendererLightData& sent = spot->GetRendererLight()->GetData();
    EXPECT_EQ(sent.kind, static_cast<u32>(kLightKindSpot));
    EXPECT_EQ(sent.maskTexture, mask);
    const Vector axis = sent.transform.rows[2].XYZ0();
    EXPECT_NEAR(axis.Length3(), 1.0f, 1e-4f);
    EXPECT_LT(axis.y, 0.0f) << "it shines away from the camera";
    EXPECT_LT(axis.z, 0.0f) << "and down";

    // The axis passes through the crate's middle (0.4 m above its foot),
    // which the light reaches; the cone is wide enough there to light the
    // crate and the wall around it, where the mask shows.
    const Entity* crate = Manager.FindEntityByName("SupplyCrate");
    ASSERT_NE(crate, nullptr);
    const Vector middle = crate->GetGlobalPosition().XYZ0() + Vector(0.0f, 0.0f, 0.4f, 0.0f);
    const Vector toCrate = middle - sent.transform.rows[3].XYZ0();
    const float along = Vector::Dot3(toCrate, axis);
    const Vector aside = toCrate - axis * along;
    EXPECT_LT(aside.Length3(), 0.05f) << "aimed at the crate";
    EXPECT_LT(along, sent.endFalloff) << "the light reaches the crate";
    EXPECT_GT(std::tan(sent.spotWidth * kDegToRad) * along, 1.5f)
        << "the cone lights the crate and the wall around it, where the mask shows";
}
} // namespace shelterroom_test
