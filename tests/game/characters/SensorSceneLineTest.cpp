#include "SensorFixture.h"

#include "rendercore/RenderTaskStream.h"
#include "scene/templates/MeshTemplate.h"

#include <memory>

// The field of vision's own line test over the entity manager's
// line-of-sight query: walls block in the x/z plane whatever the depth of
// the far end, see-through walls only say they were passed, and the parts
// of game entities never hide anything; and a sensor looking through it.
namespace sensortest
{
namespace
{
struct SightMeshTemplate : MeshTemplate
{
    using Resource::SetResourceName;
};
} // namespace

class SensorSceneLine : public SensorScene
{
protected:
    void SetUp() override
    {
        SensorScene::SetUp();
        GetDravonFieldOfVision().SetLineTest(nullptr);
        Wall = MakeWallTemplate("SightWall", false);
        Glass = MakeWallTemplate("SightGlass", true);
    }
    void TearDown() override
    {
        SensorScene::TearDown();
        RenderTaskStream::FlushTasks(true);
    }

    // A mesh template blocking with its collision box (2 x 2 x 2 around
    // its origin); see-through for sight when asked.
    MeshTemplate* MakeWallTemplate(const char* name, bool seeThrough)
    {
        auto made = std::make_unique<SightMeshTemplate>();
        made->SetResourceName(name);
        made->SetTypeId(ENTITY_MESH);
        EXPECT_TRUE(made->SetPropertyFromString("Rough LOS collision type", "1"));
        EXPECT_TRUE(made->SetPropertyFromString("Collision bounding box non source", "-1 -1 -1 1 1 1 1 1"));
        if (seeThrough)
            EXPECT_TRUE(made->SetPropertyFromString("LOS mask", "1"));
        MeshTemplate* result = made.get();
        m_templates.push_back(std::move(made));
        return result;
    }

    Entity* PlaceWall(MeshTemplate* meshTemplate, const Vector& position, Entity* parent = nullptr)
    {
        Matrix at = Matrix::ONE;
        at[3] = position;
        return Manager._CreateEntity(meshTemplate, parent, at, 0, SafePointer<Player>());
    }

    static bool Clear(const Vector& from, const Vector& to, bool* seeThrough = nullptr, Vector* hit = nullptr)
    {
        return GetDravonFieldOfVision().LineTest(from, to, seeThrough, hit);
    }

    MeshTemplate* Wall = nullptr;
    MeshTemplate* Glass = nullptr;

private:
    std::vector<std::unique_ptr<MeshTemplate>> m_templates;
};

TEST_F(SensorSceneLine, WallsBlockInTheSidePlaneAndGlassAndGameEntitiesLetSightThrough)
{
    const Vector from(0.0f, 0.0f, 1.0f, 1.0f);
    const Vector to(8.0f, 0.0f, 1.0f, 1.0f);
    EXPECT_TRUE(Clear(from, to));

    Entity* wall = PlaceWall(Wall, Vector(4.0f, 0.0f, 1.0f, 1.0f));
    ASSERT_NE(wall, nullptr);
    Vector hit(0.0f, 0.0f, 0.0f, 0.0f);
    bool seeThrough = false;
    EXPECT_FALSE(Clear(from, to, &seeThrough, &hit));
    EXPECT_NEAR(hit.x, 3.0f, 1e-4f);
    EXPECT_NEAR(hit.z, 1.0f, 1e-4f);
    EXPECT_FALSE(seeThrough);
    // The far end 5 m deeper: the segment is taken at the depth of its
    // start, and the wall still stands on it.
    EXPECT_FALSE(Clear(from, Vector(8.0f, 5.0f, 1.0f, 1.0f)));
    // Over the wall's top.
    EXPECT_TRUE(Clear(Vector(0.0f, 0.0f, 3.0f, 1.0f), Vector(8.0f, 0.0f, 3.0f, 1.0f)));
    Manager.DestroyEntity(wall);

    PlaceWall(Glass, Vector(4.0f, 0.0f, 1.0f, 1.0f));
    EXPECT_TRUE(Clear(from, to));
    EXPECT_TRUE(Clear(from, to, &seeThrough));
    EXPECT_TRUE(seeThrough);

    // A wall that is part of a game entity (a character's body, a crate's
    // mesh) hides nothing; glass before it still counts.
    auto* crate = AddCharacter("Crate", 6.0f, 0.0f, 1.0f, 0, false);
    PlaceWall(Wall, Vector(6.0f, 0.0f, 1.0f, 1.0f), crate);
    seeThrough = false;
    EXPECT_TRUE(Clear(from, to, &seeThrough));
    EXPECT_TRUE(seeThrough);
}

TEST_F(SensorSceneLine, ASensorSeesOnlyWhatRealWallsLeaveInView)
{
    Config.m_sightAngle = 90.0f;
    DravonGameEntity* observer = AddCharacter("Observer", 0.0f, 0.0f, 1.0f, DRAVON_GROUP_DWELLER);
    AddSensor(*observer);
    DravonGameEntity* target = AddCharacter("Target", 8.0f, 0.0f, -1.0f, DRAVON_GROUP_DWELLER);

    Entity* wall = PlaceWall(Wall, Vector(4.0f, 0.0f, 1.0f, 1.0f));
    Update(*observer);
    EXPECT_EQ(SightOf(*observer).targets.Size(), 0);
    Manager.DestroyEntity(wall);

    // A low wall (its top at 0.5 m) hides only the point near the
    // target's feet.
    wall = PlaceWall(Wall, Vector(4.0f, 0.0f, -0.5f, 1.0f));
    Update(*observer);
    ASSERT_EQ(SightOf(*observer).targets.Size(), 1);
    EXPECT_EQ(SightOf(*observer).targets[0].entity.Get(), target);
    EXPECT_EQ(SightOf(*observer).targets[0].visiblePoints, 0b011u);
}
} // namespace sensortest
