/*
 * Drives a skeletal mesh through item events and checks the children it creates, hides, releases
 * and mounts. The fixture registers two templates by GUID, gives the mesh template five named
 * items, places one mesh and installs its own scheduler as the system one. Events go in by name
 * and kind, or through frames of a playing animation; results are read from the mesh's child list,
 * its mount list and the entity flags. Removal has two stages: the child leaves the mesh at once,
 * and the entity dies when the scheduler next runs. SafePointers taken before the removal show
 * which stage has been reached.
 */
#include "core/clock/EngineClock.h"
#include "resources/templates/EntityTemplateStub.h"
#include "resources/templates/TemplateManager.h"
#include "scene/entities/AnimationItemEffect.h"
#include "scene/entities/EntityConstants.h"
#include "scene/hooks/EntityGameHooks.h"
#include "scene/mesh/MeshAnimationTestKit.h"
#include "scene/scheduler/ScriptSchedulerHelper.h"
#include "scene/templates/MeshTemplateAnimationItemDefinition.h"
#include "support/LogCapture.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

// Animation items: children a skeletal mesh spawns, mounts, dismisses and
// stops when its animations' frame events (or game code) say so.

namespace
{
using meshanimkit::kBoneArm;
using meshanimkit::kBoneHead;

// Two GUIDs made with different `first` values differ in byte 0, which is enough to keep the
// constants below apart.
SimpleGUID MakeGUID(u8 first)
{
    SimpleGUID guid;
    guid.m_bytes[0] = first;
    guid.m_bytes[15] = 0x1E;
    return guid;
}

const SimpleGUID kPropGUID = MakeGUID(1);
const SimpleGUID kEffectGUID = MakeGUID(2);
// No stub is registered under this one, so looking it up has to fail.
const SimpleGUID kUnknownGUID = MakeGUID(3);

// An effect entity that records what the mesh asks of it.
class RecordingEffect : public Entity, public AnimationItemEffect
{
public:
    void SetDeleteAtStop(bool deleteAtStop) override { deletesAtStop = deleteAtStop; }
    void BreakLoop(const char* element) override
    {
        // A null element is stored as "<all>", because a std::string must not be built from a null
        // pointer and the tests need to see that the call came.
        brokenLoops.push_back(element != nullptr ? element : "<all>");
    }

    bool deletesAtStop = false;
    std::vector<std::string> brokenLoops;
};

class EffectTemplate : public EntityTemplate
{
public:
    Entity* CreateEntity() override { return new RecordingEffect(); }
};

// A template registered under `guid` for the test's lifetime.
template <class T> struct RegisteredTemplate
{
    // The stub has its GUID and its template before it is registered, so the manager is given a
    // complete entry.
    RegisteredTemplate(const SimpleGUID& guid, u32 typeId)
    {
        made.SetTypeId(typeId);
        stub.SetGUID(guid);
        stub.AdoptTemplate(&made);
        EXPECT_TRUE(TemplateManager::Get().RegisterStub(&stub));
    }
    // Runs the constructor's steps backwards. Members die in reverse order, `made` before `stub`,
    // so the stub has to drop its pointer here while both still exist.
    ~RegisteredTemplate()
    {
        TemplateManager::Get().UnregisterStub(&stub);
        stub.AdoptTemplate(nullptr);
    }
    // The stub outlives the template it points at.
    EntityTemplateStub stub;
    T made;
};

class MeshEntityItems : public meshanimkit::MeshAnimationScene
{
protected:
    void SetUp() override
    {
        MeshAnimationScene::SetUp();
        // Installed before any item event, since dismissed items are queued on the system
        // scheduler for deletion.
        SetSystemScheduler(&Scheduler);
        Skeletal = MakeSkeletalTemplate();
        // The one item with an offset: 1 along z from the Arm bone, which the first test looks for
        // in world space.
        AddItem("Cup", "Arm", kPropGUID, Vector(0.0f, 0.0f, 1.0f, 0.0f));
        AddItem("Spark", "Head", kEffectGUID);
        // This item and the next two must fail in different ways: Ghost names a GUID with no stub,
        // Bare is given no GUID of its own, and Adrift has a good template but names a bone the
        // skeleton lacks.
        AddItem("Ghost", "Head", kUnknownGUID);
        AddItem("Bare", "Head", SimpleGUID());
        AddItem("Adrift", "Tail", kPropGUID);
        Mesh = PlaceSkeletal(Skeletal, Vector(10.0f, 0.0f, 0.0f, 1.0f));
    }
    void TearDown() override
    {
        // The scheduler is a member and dies with the fixture, so the system pointer is cleared
        // first and cannot dangle into the next test.
        SetSystemScheduler(nullptr);
        MeshAnimationScene::TearDown();
    }

    // Needs `Skeletal` to be set, so SetUp creates the template before the first call.
    void AddItem(const char* name, const char* bone, const SimpleGUID& guid,
                 const Vector& position = Vector(0.0f, 0.0f, 0.0f, 0.0f))
    {
        auto* item = new MeshTemplateAnimationItemDefinition();
        item->m_name.Set(name);
        item->m_bone.Set(bone);
        item->m_mountPosition = position;
        item->m_templatePath = guid;
        Skeletal->GetItemDefinitions().Add(item);
    }

    // Picks children by the item flag and not by name or template. The vector is a snapshot: a
    // later event does not change it, so the tests call this again after each step that matters.
    std::vector<Entity*> ItemChildren() const
    {
        std::vector<Entity*> items;
        for (i32 i = 0; i < Mesh->GetChildCount(); ++i)
        {
            if (Mesh->GetChild(i)->CheckFlag(kEntityFlagAnimationItem) != 0)
                items.push_back(Mesh->GetChild(i));
        }
        return items;
    }

    // Runs what the engine clock's scheduler has due now.
    void RunScheduler() { Scheduler.Update(GetEngineClock().GetTime(), nullptr); }

    RegisteredTemplate<EntityTemplate> Prop{kPropGUID, ENTITY_NULL};
    RegisteredTemplate<EffectTemplate> Effect{kEffectGUID, ENTITY_SFX};
    ScriptSchedulerHelper Scheduler;
    MeshTemplate* Skeletal = nullptr;
    MeshEntity* Mesh = nullptr;
};

TEST_F(MeshEntityItems, SpawnCreatesOneNamedMountedChild)
{
    // Kind 1 spawns, 2 removes and 3 stops, as the tests below exercise them.
    Mesh->HandleAnimationItemEvent("Cup", 1);
    Mesh->HandleAnimationItemEvent("Cup", 1);
    const std::vector<Entity*> items = ItemChildren();
    ASSERT_EQ(items.size(), 1u) << "a second spawn of the same item does nothing";
    Entity* cup = items[0];
    EXPECT_STREQ(cup->GetName().c_str(), "Cup");
    EXPECT_FALSE(cup->IsHidden());
    ASSERT_EQ(Mesh->GetHierarchyInstance()->GetMountCount(), 1);
    EXPECT_EQ(Mesh->GetHierarchyInstance()->GetMount(0).Bone, kBoneArm);

    // The item's mount position is its offset from the bone.
    Step(0.1f);
    // Spawning mounts the cup, but its place is read after an update. The result adds up as x = 10
    // from the mesh, y = 2 from the Arm bone and z = 1 from the item's own offset.
    Mesh->UpdateMountedObjects();
    const Vector& at = cup->GetGlobalLocationMatrix().rows[3];
    EXPECT_NEAR(at.x, 10.0f, 1e-4f);
    EXPECT_NEAR(at.y, 2.0f, 1e-4f);
    EXPECT_NEAR(at.z, 1.0f, 1e-4f);
}

TEST_F(MeshEntityItems, ItemOfAHiddenMeshIsHidden)
{
    Mesh->RaiseFlag(ENTITYFLAG_HIDDEN, false);
    Mesh->HandleAnimationItemEvent("Cup", 1);
    ASSERT_EQ(ItemChildren().size(), 1u);
    EXPECT_TRUE(ItemChildren()[0]->IsHidden());
}

TEST_F(MeshEntityItems, ItemsThatCannotBeMadeOrMountedLeaveNothing)
{
    // Captures from before the first event, as the messages checked below are written while the
    // spawns fail.
    LogCapture log;
    for (const char* name : {"Ghost", "Bare", "Adrift", "NoSuchItem"})
        Mesh->HandleAnimationItemEvent(name, 1);
    EXPECT_TRUE(ItemChildren().empty());
    // Counts children of every sort, so an entity left behind without the item flag would show
    // here although ItemChildren() misses it.
    EXPECT_EQ(Mesh->GetChildCount(), 0) << "the unmountable entity is deleted";
    EXPECT_EQ(Mesh->GetHierarchyInstance()->GetMountCount(), 0);
    EXPECT_TRUE(log.Contains("Unable to find template by guid")) << log.All();
    EXPECT_TRUE(log.Contains("Tail cannot be found")) << log.All();

    // Unknown kinds and names do nothing.
    Mesh->HandleAnimationItemEvent("Cup", 0);
    // Kinds 0 and 4 lie just outside the range 1 to 3. The next line removes a cup that was never
    // spawned.
    Mesh->HandleAnimationItemEvent("Cup", 4);
    Mesh->HandleAnimationItemEvent("Cup", 2);
    Mesh->HandleAnimationItemEvent(nullptr, 1);
    EXPECT_EQ(Mesh->GetChildCount(), 0);
}

TEST_F(MeshEntityItems, RemoveDismissesTheChildAndTheSchedulerDeletesIt)
{
    Mesh->HandleAnimationItemEvent("Cup", 1);
    ASSERT_EQ(ItemChildren().size(), 1u);
    // Reads null once the entity is gone, which lets the test tell a cup that is detached from one
    // that is deleted.
    SafePointer<Entity> cup(ItemChildren()[0]);

    Mesh->HandleAnimationItemEvent("Cup", 2);
    EXPECT_TRUE(ItemChildren().empty());
    EXPECT_EQ(Mesh->GetChildCount(), 0);
    EXPECT_EQ(Mesh->GetHierarchyInstance()->GetMountCount(), 0);
    ASSERT_NE(cup.Get(), nullptr) << "deleted by the scheduler, not at once";
    EXPECT_TRUE(cup->IsHidden());
    EXPECT_EQ(cup->GetInternalState() & kEntityStateMountedToBone, 0u);
    Time due;
    // The pending callback is what will delete the cup. Without it the hidden entity would stay in
    // the scene.
    EXPECT_TRUE(Scheduler.FindCallback(cup.Get(), 0, &due));

    // No Step comes before this, so the deletion is due without any game time passing.
    RunScheduler();
    EXPECT_EQ(cup.Get(), nullptr);

    // The item can be spawned again.
    Mesh->HandleAnimationItemEvent("Cup", 1);
    EXPECT_EQ(ItemChildren().size(), 1u);
}

TEST_F(MeshEntityItems, DismissedItemOutlivesItsMeshSafely)
{
    Mesh->HandleAnimationItemEvent("Cup", 1);
    ASSERT_EQ(ItemChildren().size(), 1u);
    SafePointer<Entity> cup(ItemChildren()[0]);
    Mesh->HandleAnimationItemEvent("Cup", 2);
    // The cup has already left the mesh's children, so destroying the mesh must not take it along
    // or leave its callback with a dead entity.
    Manager.DestroyEntity(Mesh);
    Mesh = nullptr;
    ASSERT_NE(cup.Get(), nullptr);
    EXPECT_EQ(cup->GetParent(), Manager.GetRootEntity()) << "waits under the scene root";
    RunScheduler();
    EXPECT_EQ(cup.Get(), nullptr);
}

TEST_F(MeshEntityItems, RemoveAllDismissesOnlyItemChildren)
{
    Mesh->HandleAnimationItemEvent("Cup", 1);
    Mesh->HandleAnimationItemEvent("Spark", 1);
    // Made from the same template as the cup but directly by the manager, so it lacks the item
    // flag. The count of 2 below confirms that the flag alone tells them apart.
    Entity* plain = Manager._CreateEntity(&Prop.made, Mesh, Matrix::ONE, 0, SafePointer<Player>());
    ASSERT_NE(plain, nullptr);
    ASSERT_EQ(ItemChildren().size(), 2u);
    // Collected before the removal, because afterwards the item flag is cleared and ItemChildren()
    // no longer returns these entities.
    std::vector<SafePointer<Entity>> items;
    for (Entity* item : ItemChildren())
        items.emplace_back(item);

    Mesh->RemoveAnimationItemChildren();
    EXPECT_TRUE(ItemChildren().empty());
    ASSERT_EQ(Mesh->GetChildCount(), 1);
    EXPECT_EQ(Mesh->GetChild(0), plain);
    for (const SafePointer<Entity>& item : items)
    {
        ASSERT_NE(item.Get(), nullptr);
        EXPECT_TRUE(item->IsHidden());
        EXPECT_EQ(item->CheckFlag(kEntityFlagAnimationItem), 0u);
    }
    RunScheduler();
    for (const SafePointer<Entity>& item : items)
        EXPECT_EQ(item.Get(), nullptr);
    // The scheduler run must take the two dismissed items and leave the plain child.
    EXPECT_EQ(Mesh->GetChildCount(), 1);
}

TEST_F(MeshEntityItems, StopLetsAnEffectFinishOnItsOwn)
{
    Mesh->HandleAnimationItemEvent("Spark", 1);
    Mesh->HandleAnimationItemEvent("Cup", 1);
    ASSERT_EQ(ItemChildren().size(), 2u);
    // Looked up by name, since the spawn names the child after its item. The cast gives access to
    // what the effect recorded.
    auto* spark = dynamic_cast<RecordingEffect*>(Mesh->GetChildByName("Spark"));
    ASSERT_NE(spark, nullptr);

    Mesh->HandleAnimationItemEvent("Spark", 3);
    EXPECT_TRUE(spark->deletesAtStop);
    // Exactly one call, with no element named, so every loop of the effect is told to end.
    EXPECT_EQ(spark->brokenLoops, std::vector<std::string>{"<all>"});
    EXPECT_EQ(spark->CheckFlag(kEntityFlagAnimationItem), 0u) << "no longer an item";
    EXPECT_EQ(spark->GetParent(), Mesh) << "it stays until it ends";

    // Not an item any more, so neither a second stop nor a removal finds it;
    // a non-effect item ignores the stop.
    Mesh->HandleAnimationItemEvent("Spark", 3);
    // Still one entry: the second stop did not reach the effect.
    EXPECT_EQ(spark->brokenLoops.size(), 1u);
    Mesh->HandleAnimationItemEvent("Cup", 3);
    EXPECT_NE(Mesh->GetChildByName("Cup")->CheckFlag(kEntityFlagAnimationItem), 0u);
}
TEST_F(MeshEntityItems, FrameEventsOfAPlayingAnimationSpawnAndRemoveItems)
{
    // "Wave" lasts 0.5 s: the cup shows at 20 % and goes at 60 %.
    MeshTemplateAnimationPreset& wave = Skeletal->GetAnimations()[2].m_defaultPreset;
    ASSERT_STREQ(wave.m_name.c_str(), "Wave");
    for (const auto& [time, action] :
         {std::pair<float, u32>{0.2f, MeshTemplateAnimationFrameData::kItemActionShow},
          std::pair<float, u32>{0.6f, MeshTemplateAnimationFrameData::kItemActionHide}})
    {
        MeshTemplateAnimationFrameData frame;
        // Time stamps are fractions of the animation's length, so 0.2 falls at 0.1 s and 0.6 at
        // 0.3 s of the 0.5 s.
        frame.m_timeStamp = time;
        frame.m_itemName.Set("Cup");
        frame.m_itemAction = action;
        wave.m_frames.Add(frame);
    }
    // The frames are added before the start, so the playback has both events from its beginning.
    ASSERT_TRUE(Mesh->StartAnimation("root", "Wave", nullptr));
    Step(0.05f);
    Mesh->Animate();
    EXPECT_TRUE(ItemChildren().empty()) << "before the show event";
    // The steps add up to 0.05, 0.15 and 0.35 s, that is 10 %, 30 % and 70 %, so each event is
    // crossed between two evaluations and never hit exactly.
    Step(0.1f);
    Mesh->Animate();
    ASSERT_EQ(ItemChildren().size(), 1u) << "past 20 %";
    SafePointer<Entity> cup(ItemChildren()[0]);
    Step(0.2f);
    Mesh->Animate();
    EXPECT_TRUE(ItemChildren().empty()) << "past 60 %";
    // Hiding by frame event takes the same two-stage path as kind 2, so the cup is deleted here.
    RunScheduler();
    EXPECT_EQ(cup.Get(), nullptr);
}
} // namespace
