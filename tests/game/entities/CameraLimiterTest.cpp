#include "game/entities/DravonCameraLimiterEntity.h"
#include "game/entities/DravonCameraLimiterTemplate.h"
#include "game/entities/DravonTemplateTypes.h"
#include "game/shelter/DravonScene.h"
#include "reflection/RTTIClass.h"
#include "reflection/TemplateTypeTable.h"
#include "scene/EntityManager.h"
#include "scene/entities/EntityConstants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

// Camera limiters in the running scene: the box the scene takes from each
// one it registers.
namespace limitertest
{
// A world matrix that scales the unit box to half sizes `half`, turns it
// `degrees` about the depth axis y and puts it at `at`.
Matrix LimiterPlacement(const Vector& at, const Vector& half, float degrees)
{
    Matrix scale;
    scale.LoadScale(Vector(half.x, half.y, half.z, 1.0f));
    Matrix turn;
    turn.LoadYRotation(degrees);
    Matrix placement;
    placement.Mul(turn, scale);
    placement[3] = Vector(at.x, at.y, at.z, 1.0f);
    return placement;
}

void ExpectBox(const BoundingBox4& box, const Vector& min, const Vector& max)
{
    EXPECT_NEAR(box.min.x, min.x, 1e-4f);
    EXPECT_NEAR(box.min.y, min.y, 1e-4f);
    EXPECT_NEAR(box.min.z, min.z, 1e-4f);
    EXPECT_NEAR(box.max.x, max.x, 1e-4f);
    EXPECT_NEAR(box.max.y, max.y, 1e-4f);
    EXPECT_NEAR(box.max.z, max.z, 1e-4f);
}

class CameraLimiters : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(
            Manager.Init(Vector(-100.0f, -10.0f, -100.0f, 1.0f), Vector(100.0f, 10.0f, 100.0f, 1.0f), 10.0f));
    }
    void TearDown() override
    {
        Manager.Close();
        DravonScene::StartNew();
    }

    // A limiter of the test's template placed by `placement`, in the scene
    // when `inScene`.
    Entity* AddLimiter(const Matrix& placement, bool inScene = true)
    {
        Entity* limiter = m_template.CreateEntity();
        limiter->InitFromTemplate(&m_template, 0);
        if (inScene)
            limiter->SetParent(Manager.GetRootEntity());
        else
            m_outside.emplace_back(limiter);
        limiter->SetGlobalLocationMatrix(placement);
        return limiter;
    }

    EntityManager& Manager = GetEntityManager();
    DravonCameraLimiterTemplate m_template;
    std::vector<std::unique_ptr<Entity>> m_outside;
};

TEST_F(CameraLimiters, TheTemplateAndTheEntityAreOfTheLimiterKind)
{
    const TemplateTypeEntry& entry = GetTemplateTypeTable()[DRAVON_TEMPLATE_CAMERALIMITER];
    EXPECT_STREQ(entry.m_className, "DravonCameraLimiterTemplate");
    EXPECT_EQ(entry.m_parent, static_cast<u32>(ENTITY_NULL));
    EXPECT_EQ(m_template.GetTypeId(), static_cast<u32>(DRAVON_TEMPLATE_CAMERALIMITER));
    EXPECT_STREQ(m_template.GetRTTIClass()->GetBaseClass()->GetClassName(), "EntityTemplate");
    EXPECT_STREQ(m_template.GetEntityClassName(), "DravonCameraLimiterEntity");

    // Of its kind and drawn after the main pass before any template binds it.
    DravonCameraLimiterEntity bare;
    EXPECT_EQ(bare.GetEntityKind(), static_cast<u32>(DRAVON_TEMPLATE_CAMERALIMITER));
    EXPECT_NE(bare.GetFlags() & ENTITYFLAG_POSTFSE, 0u);
    EXPECT_TRUE(bare.IsEnabled());
    const RTTIClass* record = bare.GetRTTIClass();
    EXPECT_STREQ(record->GetBaseClass()->GetClassName(), "Entity");
    EXPECT_NE(record->FindProperty("Enabled"), nullptr);
}

TEST_F(CameraLimiters, TheSceneTakesTheBoxOfTheLimiterRegisteredLast)
{
    DravonScene& none = DravonScene::StartNew();
    EXPECT_FALSE(none.HasCameraLimitBox());
    // Without a limiter the start-up gives the default box.
    ExpectBox(none.GetCameraLimitBox(), Vector(-9999.0f, -9999.0f, -9999.0f, 1.0f),
              Vector(9999.0f, 9999.0f, 9999.0f, 1.0f));

    AddLimiter(LimiterPlacement(Vector(0.0f, 0.0f, 0.0f, 1.0f), Vector(2.0f, 1.0f, 1.0f, 1.0f), 0.0f));
    AddLimiter(LimiterPlacement(Vector(6.0f, 0.0f, 4.0f, 1.0f), Vector(10.0f, 3.0f, 6.0f, 1.0f), 0.0f));
    DravonScene& scene = DravonScene::StartNew();
    ASSERT_TRUE(scene.HasCameraLimitBox());
    ExpectBox(scene.GetCameraLimitBox(), Vector(-4.0f, -3.0f, -2.0f, 1.0f), Vector(16.0f, 3.0f, 10.0f, 1.0f));

    // One registered while the scene runs replaces it; moving it later
    // changes nothing.
    Entity* added = AddLimiter(
        LimiterPlacement(Vector(1.0f, 0.0f, 1.0f, 1.0f), Vector(1.0f, 1.0f, 1.0f, 1.0f), 0.0f), false);
    scene.AddEntity(added);
    ExpectBox(scene.GetCameraLimitBox(), Vector(0.0f, -1.0f, 0.0f, 1.0f), Vector(2.0f, 1.0f, 2.0f, 1.0f));
    added->SetGlobalPosition(Vector(50.0f, 0.0f, 50.0f, 1.0f));
    ExpectBox(scene.GetCameraLimitBox(), Vector(0.0f, -1.0f, 0.0f, 1.0f), Vector(2.0f, 1.0f, 2.0f, 1.0f));
}

TEST_F(CameraLimiters, ARotatedLimiterGivesTheAlignedBoxAroundItsTurnedBox)
{
    // A 4 by 2 box (half sizes 2 and 1 on x and z) turned 90 degrees about
    // y stands 2 wide and 4 high; turned 45 degrees, its corners reach
    // (2 + 1) / sqrt(2) out on both axes.
    AddLimiter(LimiterPlacement(Vector(1.0f, 0.0f, 1.0f, 1.0f), Vector(2.0f, 0.5f, 1.0f, 1.0f), 90.0f));
    ExpectBox(DravonScene::StartNew().GetCameraLimitBox(), Vector(0.0f, -0.5f, -1.0f, 1.0f),
              Vector(2.0f, 0.5f, 3.0f, 1.0f));

    Manager.Close();
    ASSERT_TRUE(
        Manager.Init(Vector(-100.0f, -10.0f, -100.0f, 1.0f), Vector(100.0f, 10.0f, 100.0f, 1.0f), 10.0f));
    AddLimiter(LimiterPlacement(Vector(0.0f, 0.0f, 0.0f, 1.0f), Vector(2.0f, 0.5f, 1.0f, 1.0f), 45.0f));
    const float reach = 3.0f / std::sqrt(2.0f);
    ExpectBox(DravonScene::StartNew().GetCameraLimitBox(), Vector(-reach, -0.5f, -reach, 1.0f),
              Vector(reach, 0.5f, reach, 1.0f));
}

} // namespace limitertest
