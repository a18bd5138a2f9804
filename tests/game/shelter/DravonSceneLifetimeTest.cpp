// The scene object's life: what a new scene starts with, how it publishes
// itself to scripts, and the order in which its destructor takes down its
// entities, world, pointer, levels, sounds, script globals and lists.
#include "core/weak/SafePointer.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonGameEntity.h"
#include "game/movement/Dravon.h"
#include "game/shelter/DravonScene.h"
#include "game/shelter/DravonSoundEntry.h"
#include "game/story/ambience/DravonSoundParams.h"
#include "reflection/ClassFactory.h"
#include "reflection/RTTIClass.h"
#include "scene/EntityManager.h"
#include "script/LuaWrapper.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace scenelifetimetest
{
// The component, the entity and the teardown recorder write to this one list, so their entries
// interleave in the order in which the calls really happen.
std::vector<std::string> g_log;

// What the scene's state is at a point of its teardown: "P" while the
// current-scene pointer is set, "W" while its world lives.
std::string SceneStateMark(const SafePointer<Dravon>& world)
{
    std::string mark;
    if (GetRunningDravonScene() != nullptr)
        mark += "P";
    if (!world.IsNull())
        mark += "W";
    return mark;
}

// A weak pointer, because it must read null once the world is destroyed; that is what makes the
// "W" vanish from later entries. A test has to set it while its scene lives, and TearDown resets
// it.
SafePointer<Dravon> g_world;

void RecordTeardownStep(const char* step)
{
    // The mark is taken when the step is reported, so "World[P]" says that the world was already
    // gone at that step while the current-scene pointer was still set.
    g_log.push_back(std::string(step) + "[" + SceneStateMark(g_world) + "]");
}

class RecordingComponent : public DravonComponent
{
public:
    explicit RecordingComponent(std::string owner) : m_owner(std::move(owner)) {}
    void OnRemoveFromHost(DravonComponentHost& host) override
    {
        // Logged before the base class does its part, so the entry stands where the detaching
        // starts.
        g_log.push_back("Detach:" + m_owner);
        DravonComponent::OnRemoveFromHost(host);
    }

private:
    std::string m_owner;
};

class RecordingEntity : public DravonGameEntity
{
public:
    explicit RecordingEntity(const char* name) { SetName(name); }
    void Init() override {}
    void AfterInit() override {}
    void Release() override
    {
        // The name and the mark are read before the base Release runs, so the entry does not
        // depend on what that call leaves of the entity.
        g_log.push_back(std::string("Release:") + GetName().c_str() + "[" + SceneStateMark(g_world) + "]");
        DravonGameEntity::Release();
    }
};

class DravonSceneLifetime : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(
            Manager.Init(Vector(-100.0f, -10.0f, -100.0f, 1.0f), Vector(100.0f, 10.0f, 100.0f, 1.0f), 10.0f));
        // A scene left by an earlier test goes first and the log is cleared after it, so nothing
        // its teardown writes reaches this test.
        DravonScene::DestroyRunning();
        g_log.clear();
    }
    void TearDown() override
    {
        // The recorder comes off before the scene is destroyed, which keeps the clean-up from
        // being recorded. The scene goes before the manager closes, because its destructor still
        // releases entities that hang in the manager.
        DravonScene::SetTeardownRecorder(nullptr);
        DravonScene::DestroyRunning();
        Manager.Close();
        g_world = nullptr;
        g_log.clear();
        if (g_luaWrapper.GetState() != nullptr)
            g_luaWrapper.Close();
    }

    RecordingEntity* Add(const char* name)
    {
        // The entity is only hung under the manager's root and never handed to a scene. Tests call
        // this before StartNew, and the scene's teardown then releases it, so no test deletes it.
        auto* entity = new RecordingEntity(name);
        entity->SetParent(Manager.GetRootEntity());
        entity->AddComponent(new RecordingComponent(name));
        return entity;
    }

    // The Lua text of the global `name`'s state: "nil" or "set".
    static std::string GlobalState(const char* name)
    {
        // The comparison is made in Lua, so a global holding false still counts as "set";
        // converting the global itself to a bool would mix up false and nil.
        const std::string check = std::string("return ") + name + " == nil";
        EXPECT_TRUE(g_luaWrapper.ExecuteString(check.c_str(), 1));
        const bool isNil = g_luaWrapper.ToBool(-1);
        // ExecuteString leaves its one result on the stack; it is popped so that repeated calls
        // keep the stack level.
        g_luaWrapper.Pop(1);
        return isNil ? "nil" : "set";
    }

    EntityManager& Manager = GetEntityManager();
};

TEST_F(DravonSceneLifetime, ANewSceneIsTheCurrentOneWithItsWorldUnitCameraBoxAndAnEarlyHourSample)
{
    EXPECT_EQ(GetRunningDravonScene(), nullptr);
    auto scene = std::make_unique<DravonScene>();
    EXPECT_EQ(GetRunningDravonScene(), scene.get());
    ASSERT_NE(scene->GetDravonObject(), nullptr);
    EXPECT_FALSE(scene->HasCameraLimitBox());
    // The box has a value even while HasCameraLimitBox is false, so callers must ask the flag and
    // not judge by the box.
    EXPECT_EQ(scene->GetCameraLimitBox().min, Vector(-1.0f, -1.0f, -1.0f, 1.0f));
    EXPECT_EQ(scene->GetCameraLimitBox().max, Vector(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_FLOAT_EQ(scene->GetHourSampleTimer(), 99999.0f);
    EXPECT_FLOAT_EQ(scene->GetShelterComfort(), 0.0f);
    EXPECT_EQ(scene->GetLocationConfig(), nullptr);
    EXPECT_TRUE(scene->GetGameEntities().IsEmpty());
    EXPECT_STREQ(scene->GetLuaClassName(), "DravonScene");
    const RTTIClass* record = scene->GetRTTIClass();
    EXPECT_STREQ(record->GetClassName(), "DravonScene");
    EXPECT_EQ(record->GetBaseClass(), nullptr) << "a root record (base \"RTTIPropertiesBase\")";
    EXPECT_TRUE(record->GetProperties().IsEmpty());
    EXPECT_EQ(ClassFactory::Create("DravonScene"), nullptr) << "scenes are not made from data";
    // This scene is owned by the unique_ptr and not by StartNew. Destroying it must also clear the
    // current-scene pointer, or TearDown's DestroyRunning would go for an object that is already
    // gone.
    scene.reset();
    EXPECT_EQ(GetRunningDravonScene(), nullptr);
}

TEST_F(DravonSceneLifetime, TheDestructorDetachesAndDestroysItsEntitiesBeforeTheWorldPointerSoundsAndGlobals)
{
    ASSERT_TRUE(g_luaWrapper.Init());
    RecordingEntity* guard = Add("Guard");
    Add("Cook");
    // Not of the scene's list: the scene leaves it alone.
    const SafePointer<Entity> outsider(new RecordingEntity("Outsider"));
    DravonScene& scene = DravonScene::StartNew(NameString("Bunker"));
    EXPECT_EQ(GlobalState("gScene"), "set");
    DravonSoundParamsEntry heard;
    heard.m_name = NameString("Heard");
    heard.m_duration = -1.0f;
    // StartSound gets only the name, so the entry is listed just for that call. The list is freed
    // right after it, and the check below shows that the started sound outlives its entry.
    GetDravonSoundParams().m_entries.Add(heard);
    const SafePointer<DravonSoundEntry> sound(
        scene.StartSound(Vector(0.0f, 0.0f, 0.0f, 1.0f), guard, heard.m_name, NameString()));
    GetDravonSoundParams().m_entries.Free();
    ASSERT_FALSE(sound.IsNull());
    g_world = scene.GetDravonObject();
    DravonScene::SetTeardownRecorder(&RecordTeardownStep);
    g_log.clear();

    DravonScene::DestroyRunning();

    // Each entity is detached and released completely before the next one starts, and both see
    // "PW". From "Pointer" on the marks are empty, as the world and the pointer are both gone.
    const std::vector<std::string> expected{
        "Detach:Guard", "Release:Guard[PW]", "Detach:Cook", "Release:Cook[PW]", "Entities[PW]", "World[P]",
        "Pointer[]",    "Levels[]",          "Sounds[]",    "Script[]",         "Lists[]"};
    EXPECT_EQ(g_log, expected);
    EXPECT_EQ(Manager.FindEntityByName("Guard"), nullptr);
    EXPECT_TRUE(sound.IsNull());
    EXPECT_FALSE(outsider.IsNull());
    EXPECT_EQ(GlobalState("gScene"), "nil");
    // The outsider has no parent and survived the scene, so the test has to delete it itself.
    delete outsider.Get();
}

TEST_F(DravonSceneLifetime, ANewSceneIsSeenAsANewScriptValue)
{
    ASSERT_TRUE(g_luaWrapper.Init());
    DravonScene::StartNew(NameString("Bunker"));
    // The old scene's value is kept in a Lua global across the change, so the comparison below is
    // between two script values and not between C++ addresses.
    ASSERT_TRUE(g_luaWrapper.ExecuteString("kept = gScene", 0));
    DravonScene::StartNew(NameString("Bunker"));
    // Even at the same address the new scene is another script value.
    ASSERT_TRUE(g_luaWrapper.ExecuteString("return kept ~= gScene and gScene ~= nil", 1));
    EXPECT_TRUE(g_luaWrapper.ToBool(-1));
    g_luaWrapper.Pop(1);
}
TEST_F(DravonSceneLifetime, ASceneDestroyedByAnotherHandIsNotDestroyedAgain)
{
    Add("Guard");
    DravonScene* scene = &DravonScene::StartNew(NameString("Bunker"));
    // From here on `scene` dangles, so the checks go through the static accessors only. The later
    // DestroyRunning has to cope with there being no scene.
    scene->DestroyFromScript();
    EXPECT_EQ(GetRunningDravonScene(), nullptr);
    EXPECT_EQ(Manager.FindEntityByName("Guard"), nullptr);
    DravonScene::DestroyRunning();
    EXPECT_NE(&DravonScene::StartNew(NameString("Bunker")), nullptr);
}
} // namespace scenelifetimetest
