#include "SensorFixture.h"

#include "rendercore/RenderTaskStream.h"
#include "scene/templates/MeshTemplate.h"

// The field of vision's sight line test over the running scene's
// occluders: walls (meshes that collide as boxes) block in the x/z plane
// whatever the depth of the far end, a door someone peeps through only
// says it was passed when asked, and a sensor looks through it.
namespace sensortest
{
class SensorSceneLine : public SensorScene
{
protected:
    void SetUp() override
    {
        SensorScene::SetUp();
        GetDravonFieldOfVision().SetLineTest(nullptr);
        m_wall.SetTypeId(ENTITY_MESH);
        EXPECT_TRUE(m_wall.SetPropertyFromString("Player collision type", "1"));
    }
    void TearDown() override
    {
        SensorScene::TearDown();
        RenderTaskStream::FlushTasks(true);
    }

    // A 2 x 2 x 2 wall around `position`, taken into the scene's box
    // occluders.
    Entity* PlaceWall(const Vector& position)
    {
        Matrix at = Matrix::ONE;
        at[3] = position;
        Entity* wall = Manager._CreateEntity(&m_wall, nullptr, at, 0, SafePointer<Player>());
        if (wall == nullptr)
            return nullptr;
        wall->SetLocalBoundingBox(
            BoundingBox4{Vector(-1.0f, -1.0f, -1.0f, 1.0f), Vector(1.0f, 1.0f, 1.0f, 1.0f)});
        wall->SetGlobalLocationMatrix(at);
        Scene->AddEntity(wall);
        return wall;
    }

    static bool Clear(const Vector& from, const Vector& to, bool* peep = nullptr, Vector* hit = nullptr)
    {
        return GetDravonFieldOfVision().IsSightLineClear(from, to, peep, hit);
    }

private:
    MeshTemplate m_wall;
};

TEST_F(SensorSceneLine, WallsBlockInTheSidePlaneAndAPeepedDoorOnlySaysItWasPassed)
{
    const Vector from(0.0f, 0.0f, 1.0f, 1.0f);
    const Vector to(8.0f, 0.0f, 1.0f, 1.0f);
    EXPECT_TRUE(Clear(from, to));

    ASSERT_NE(PlaceWall(Vector(4.0f, 0.0f, 1.0f, 1.0f)), nullptr);
    ASSERT_EQ(Scene->GetBoxOccluders().Size(), 1);
    Vector hit(0.0f, 0.0f, 0.0f, 0.0f);
    bool peep = false;
    EXPECT_FALSE(Clear(from, to, &peep, &hit));
    // On the wall's middle line.
    EXPECT_NEAR(hit.x, 4.0f, 1e-3f);
    EXPECT_NEAR(hit.z, 1.0f, 1e-4f);
    EXPECT_FALSE(peep);
    // The far end 5 m deeper: only x and z count.
    EXPECT_FALSE(Clear(from, Vector(8.0f, 5.0f, 1.0f, 1.0f)));
    // Over the wall's top.
    EXPECT_TRUE(Clear(Vector(0.0f, 0.0f, 3.0f, 1.0f), Vector(8.0f, 0.0f, 3.0f, 1.0f)));

    // A door further on above the wall, someone peeping through it.
    OccluderRect door;
    door.MinX = 5.8f;
    door.MaxX = 6.2f;
    door.MinZ = 2.0f;
    door.MaxZ = 4.0f;
    door.StateKey = 1;
    Scene->GetDynamicOccluders().Add(door);
    const Vector high(0.0f, 0.0f, 3.0f, 1.0f);
    const Vector beyond(8.0f, 0.0f, 3.0f, 1.0f);
    EXPECT_TRUE(Clear(high, beyond, &peep));
    EXPECT_TRUE(peep);
    EXPECT_FALSE(Clear(high, beyond));
    Scene->SetDynamicOccludersState(0, 1, 0);
    peep = false;
    EXPECT_FALSE(Clear(high, beyond, &peep, &hit));
    EXPECT_FALSE(peep);
    EXPECT_NEAR(hit.x, 6.0f, 1e-3f);
    Scene->SetDynamicOccludersEnabled(0, 1, 0);
    EXPECT_TRUE(Clear(high, beyond));
}

TEST_F(SensorSceneLine, ASensorSeesOnlyWhatRealWallsLeaveInView)
{
    Config.m_sightAngle = 90.0f;
    DravonGameEntity* observer = AddCharacter("Observer", 0.0f, 0.0f, 1.0f, DRAVON_GROUP_DWELLER);
    AddSensor(*observer);
    DravonGameEntity* target = AddCharacter("Target", 8.0f, 0.0f, -1.0f, DRAVON_GROUP_DWELLER);

    // A closed door between them hides all of it.
    OccluderRect door;
    door.MinX = 3.8f;
    door.MaxX = 4.2f;
    door.MinZ = 0.0f;
    door.MaxZ = 2.5f;
    Scene->GetDynamicOccluders().Add(door);
    Update(*observer);
    EXPECT_EQ(SightOf(*observer).targets.Size(), 0);

    // The door open, a low wall (its top at 0.5 m) hides only the point
    // near the target's feet.
    Scene->SetDynamicOccludersEnabled(0, 1, 0);
    ASSERT_NE(PlaceWall(Vector(4.0f, 0.0f, -0.5f, 1.0f)), nullptr);
    Update(*observer);
    ASSERT_EQ(SightOf(*observer).targets.Size(), 1);
    EXPECT_EQ(SightOf(*observer).targets[0].entity.Get(), target);
    EXPECT_EQ(SightOf(*observer).targets[0].visiblePoints, 0b011u);
}
} // namespace sensortest
