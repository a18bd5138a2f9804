#include "SpawnComponentsFixture.h"
#include "game/entities/components/DravonChildSpawnerComponent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The child spawner: the part it creates under its entity when attached, and
// that a part it cannot create leaves the entity as it was.
namespace spawntest
{
namespace
{
class ChildSpawnerComponentTest : public SpawnComponentsTest
{
protected:
    DravonGameEntityTemplate* StoveTemplate(const char* childTemplate, const char* scale)
    {
        return MakeTemplate(
            nullptr, ConfigEntry("DravonChildSpawnerComponentConfig",
                                 Prop("ChildTemplateName", childTemplate) + Prop("GlobalScale", scale)));
    }

    static std::vector<Entity*> Children(const Entity& entity)
    {
        std::vector<Entity*> children;
        for (i32 i = 0; i < entity.GetChildCount(); ++i)
            children.push_back(entity.GetChild(i));
        return children;
    }
};

TEST_F(ChildSpawnerComponentTest, ThePartIsMadeUnderTheEntityAtItsPlaceScaledInTheWorldAndSetUp)
{
    DravonGameEntityTemplate* pipe = MakeTemplate("SpawnTestPipe", "", "pipe");
    Matrix location = At(6.0f, 1.0f, -3.0f);
    location.rows[0] = Vector(0.0f, 0.0f, 1.0f, 0.0f);
    location.rows[2] = Vector(-1.0f, 0.0f, 0.0f, 0.0f);
    DravonGameEntity* stove = Place(StoveTemplate("SpawnTestPipe", "2 3 4 1"), "Stove", location);
    ASSERT_NE(stove, nullptr);

    const std::vector<Entity*> children = Children(*stove);
    ASSERT_EQ(children.size(), 1u);
    Entity* part = children[0];
    EXPECT_EQ(part->GetTemplate(), pipe);
    const Matrix& world = part->GetGlobalLocationMatrix();
    EXPECT_FLOAT_EQ(world.rows[3].x, 6.0f);
    EXPECT_FLOAT_EQ(world.rows[3].y, 1.0f);
    EXPECT_FLOAT_EQ(world.rows[3].z, -3.0f);
    // The world axes keep the stove's directions and take the lengths 2, 3, 4.
    EXPECT_FLOAT_EQ(world.rows[0].z, 2.0f);
    EXPECT_FLOAT_EQ(world.rows[1].y, 3.0f);
    EXPECT_FLOAT_EQ(world.rows[2].x, -4.0f);
    // The scene set it up as one of its own while the stove was being set up;
    // the stove's own set-up, which goes on after its components are attached,
    // then reaches the part too, as it reaches every child game entity.
    EXPECT_EQ(EntitiesOf(pipe).size(), 1u);
    EXPECT_EQ(TakeProbeCalls(), (Calls{"pipe:47", "pipe:47"}));
    stove->SendGameEvent(DRAVON_EVENT_ONSPAWNEDONSCENEFROMSPAWNPOINT, nullptr, true);
    EXPECT_EQ(TakeProbeCalls(), Calls{"pipe:52"});
}

TEST_F(ChildSpawnerComponentTest, APartThatCannotBeMadeAddsNothing)
{
    struct Case
    {
        const char* label;
        const char* childTemplate;
        bool reported;
    };
    const Case cases[] = {
        {"a template nobody has", "SpawnTestMissing", true},
        {"no template configured", "", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        Log.Clear();
        const i32 sceneEntities = Scene->GetGameEntities().Size();
        DravonGameEntity* stove =
            Place(StoveTemplate(c.childTemplate, "1 1 1 1"), "Stove", At(0.0f, 0.0f, 0.0f));
        ASSERT_NE(stove, nullptr);
        EXPECT_EQ(stove->GetChildCount(), 0);
        EXPECT_EQ(Scene->GetGameEntities().Size(), sceneEntities + 1) << "only the stove itself";
        EXPECT_EQ(Log.Contains("Unable to find template"), c.reported) << Log.All();
        Manager.DestroyEntity(stove);
        Scene->UpdateScene();
    }
}
} // namespace
} // namespace spawntest
