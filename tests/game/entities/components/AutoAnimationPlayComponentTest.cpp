/*
 * Builds a game entity with a chosen mix of children, attaches the auto-animation component and
 * reads from the mesh's hierarchy instance what has been started. The table pairs the children and
 * the configured name with the expected animation; a null expectation means that the root node
 * stays idle. Attaching comes last, because the checks follow at once, with no update in between.
 * One skeletal template serves the whole table, while the entity, the mesh and the configuration
 * are made anew for each case.
 */
#include "game/entities/DravonGameEntity.h"
#include "game/entities/components/DravonAutoAnimationPlayComponent.h"
#include "scene/animation/AnimationParams.h"
#include "scene/animation/XSIAnimation.h"
#include "scene/mesh/MeshAnimationTestKit.h"

#include <gtest/gtest.h>

#include <string>

// The auto-animation component on game entities whose children are real
// skeletal meshes made in memory: which mesh plays, what it plays and with
// which flags.
namespace autoanimationtest
{
enum class Children
{
    None,
    PlainOnly,
    Mesh,
    PlainThenMesh,
};

class AutoAnimationPlayComponentTest : public meshanimkit::MeshAnimationScene
{
};

TEST_F(AutoAnimationPlayComponentTest, StartsTheLoopOnTheCollidableChildsRootNodeOnly)
{
    struct AnimationCase
    {
        const char* label;
        Children children;
        // Empty: the configuration's default.
        const char* animationName;
        // Null: nothing plays.
        const char* started;
    };
    const AnimationCase cases[] = {
        {"no child: the scene's other mesh does not play", Children::None, "", nullptr},
        {"a child that is no mesh", Children::PlainOnly, "", nullptr},
        {"the mesh child plays the default", Children::Mesh, "", "Loop"},
        {"the first mesh child, after a plain one", Children::PlainThenMesh, "", "Loop"},
        {"a named animation", Children::Mesh, "Wave", "Wave"},
        {"an animation the mesh lacks", Children::Mesh, "Dance", nullptr},
    };
    std::vector<meshanimkit::AnimationRecipe> animations = meshanimkit::DefaultAnimations();
    // Templates keep their animations sorted by name.
    animations.insert(animations.begin() + 1, {"Loop", 1.5f, "track Root\nrotation 0 0 0 0 1\n", 0.0f});
    MeshTemplate* skeletal = MakeSkeletalTemplate("LoopingMesh", animations);
    // The flags are compared whole, so the start must keep the default flags and add the three
    // bits of 0x1801 (0, 11 and 12) and nothing more.
    const u32 expectedFlags = AnimationParams().Flags | 0x1801u;

    for (const AnimationCase& c : cases)
    {
        SCOPED_TRACE(c.label);
        auto* entity = new DravonGameEntity();
        entity->SetParent(Manager.GetRootEntity());
        if (c.children == Children::PlainOnly || c.children == Children::PlainThenMesh)
            (new Entity())->SetParent(entity);
        // Placed in each case, also where it does not become a child: a component that searched
        // the scene instead of its own entity's children would start this mesh and fail the None
        // and PlainOnly cases.
        MeshEntity* mesh = PlaceSkeletal(skeletal);
        ASSERT_NE(mesh, nullptr);
        if (c.children == Children::Mesh || c.children == Children::PlainThenMesh)
            mesh->SetParent(entity);

        DravonAutoAnimationPlayComponentConfig config;
        EXPECT_STREQ(config.m_animationName.c_str(), "Loop");
        // The empty name leaves the configuration untouched, so those cases run on the default
        // just checked.
        if (c.animationName[0] != '\0')
            config.m_animationName.Set(c.animationName);
        entity->AddComponent(config.CreateComponent(0));

        MeshHierarchyInstance* instance = mesh->GetHierarchyInstance();
        ASSERT_NE(instance, nullptr);
        EXPECT_EQ(instance->GetNodeAnimationCount(meshanimkit::kUpperNode), 0);
        if (c.started == nullptr)
        {
            EXPECT_EQ(instance->GetNodeAnimationCount(meshanimkit::kRootNode), 0);
        }
        else
        {
            ASSERT_EQ(instance->GetNodeAnimationCount(meshanimkit::kRootNode), 1);
            const auto* playing =
                static_cast<const XSIAnimation*>(instance->GetNodeAnimation(meshanimkit::kRootNode, 0));
            EXPECT_STREQ(playing->GetName().c_str(), c.started);
            EXPECT_EQ(playing->GetParams().Flags, expectedFlags);
        }
        // The components go before the configuration they point at. A mesh
        // child goes with its entity; one left under the root goes on its own.
        entity->RemoveAllComponents();
        // Asked before the entity is destroyed, since a mesh child is gone after that and must not
        // be destroyed a second time.
        const bool meshIsChild = mesh->GetParent() == entity;
        Manager.DestroyEntity(entity);
        if (!meshIsChild)
            Manager.DestroyEntity(mesh);
    }
}
} // namespace autoanimationtest
