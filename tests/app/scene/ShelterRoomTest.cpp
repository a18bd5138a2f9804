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

// The Shelter's room as the game loads it: the floor and the wall panels
// that close three of its sides, and the masked spot light over the store.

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

// The floor is 16 m by 12 m with its top at the ground; the north row of
// panels runs along its far edge and the west and east rows along its sides,
// each row end to end without a gap, from corner to corner.
TEST_F(ShelterRoom, TheWallPanelsCloseThreeSidesOfTheFloor)
{
    MeshEntity* floor = ShadowCastingMesh("Floor");
    ASSERT_NE(floor, nullptr);
    const BoundingBox4 ground = WorldBox(*floor);
    EXPECT_NEAR(ground.max.y, 0.0f, 1e-4f) << "the floor's top is the ground";
    EXPECT_NEAR(ground.min.x, -2.0f, 1e-4f);
    EXPECT_NEAR(ground.max.x, 14.0f, 1e-4f);
    EXPECT_NEAR(ground.min.z, -2.0f, 1e-4f);
    EXPECT_NEAR(ground.max.z, 10.0f, 1e-4f);

    struct Side
    {
        const char* prefix;
        int panels;
        int along;        // the axis the row runs along: 0 x, 2 z
        float edge;       // where the room's inner face stands on the other axis
        bool outsideHigh; // the panels stand beyond the edge towards larger values
    };
    for (const Side& side : {Side{"NorthWall", 4, 0, 10.0f, true}, Side{"WestWall", 3, 2, -2.0f, false},
                             Side{"EastWall", 3, 2, 14.0f, true}})
    {
        std::vector<std::pair<float, float>> spans;
        for (int i = 1; i <= side.panels; ++i)
        {
            const std::string name = side.prefix + std::to_string(i);
            MeshEntity* panel = ShadowCastingMesh(name);
            ASSERT_NE(panel, nullptr);
            const BoundingBox4 box = WorldBox(*panel);
            const int across = 2 - side.along;
            EXPECT_NEAR(Axis(side.outsideHigh ? box.min : box.max, across), side.edge, 1e-4f) << name;
            EXPECT_NEAR(box.min.y, 0.0f, 1e-4f) << name << " stands on the ground";
            EXPECT_NEAR(box.max.y, 2.5f, 1e-4f) << name;
            spans.emplace_back(Axis(box.min, side.along), Axis(box.max, side.along));
        }
        std::sort(spans.begin(), spans.end());
        const float roomLow = side.along == 0 ? ground.min.x : ground.min.z;
        const float roomHigh = side.along == 0 ? ground.max.x : ground.max.z;
        EXPECT_NEAR(spans.front().first, roomLow, 1e-4f) << side.prefix;
        EXPECT_NEAR(spans.back().second, roomHigh, 1e-4f) << side.prefix;
        for (size_t i = 1; i < spans.size(); ++i)
            EXPECT_NEAR(spans[i - 1].second, spans[i].first, 1e-4f)
                << side.prefix << " gap before panel " << i;
    }
}

// The store's spot light points straight down onto the supply crate and the
// floor around it and throws the window mask: the texture named by the light
// loads and reaches the render-side record.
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
    EXPECT_EQ(sent.transform.rows[2], Vector(0.0f, -1.0f, 0.0f, 0.0f)) << "the light's axis points down";

    const Entity* crate = Manager.FindEntityByName("SupplyCrate");
    ASSERT_NE(crate, nullptr);
    const Vector below = sent.transform.rows[3].XYZ0() - crate->GetGlobalPosition().XYZ0();
    EXPECT_LT(std::fabs(below.x) + std::fabs(below.z), 0.1f) << "straight above the crate";
    EXPECT_LT(below.y, sent.endFalloff) << "the light reaches the floor under the crate";
    EXPECT_GT(std::tan(sent.spotWidth * kDegToRad) * below.y, 1.5f)
        << "the cone lights the floor around the crate, where the mask shows";
}
} // namespace shelterroom_test
