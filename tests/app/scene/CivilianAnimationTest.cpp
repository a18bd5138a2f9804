#include "support/BuiltDataFixture.h"
#include "support/SourcePaths.h"

#include "resources/templates/TemplateManager.h"
#include "scene/EntityManager.h"
#include "scene/MeshEntity.h"
#include "scene/animation/AnimationParams.h"
#include "scene/animation/MeshHierarchy.h"
#include "scene/animation/MeshHierarchyInstance.h"
#include "scene/templates/MeshTemplate.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

// The sample civilian, built from data/ as the program gets it, animated as
// scripts animate it.

namespace
{
class CivilianAnimation : public BuiltDataFixture
{
protected:
    // What mounting the sample logs (its configurations' own warnings among
    // it) is not the animation's to answer for: the tests read only what
    // their own calls log.
    void SetUp() override
    {
        BuildAndMount(testsupport::DataSourceDir());
        m_log.Clear();
    }

    MeshEntity* PlaceCivilian()
    {
        MeshTemplate* civilian =
            MeshTemplate::Of(TemplateManager::Get().GetTemplate("Characters/Civilian", true));
        EXPECT_NE(civilian, nullptr) << m_log.All();
        if (civilian == nullptr)
            return nullptr;
        civilian->AcquireAnimationResources(true);
        civilian->BuildTargetingTables(true);
        return MeshEntity::From(
            Manager._CreateEntity(civilian, nullptr, Matrix::ONE, 0, SafePointer<Player>()));
    }

    LogCapture m_log;
};
} // namespace

TEST_F(CivilianAnimation, WalksWavesItsUpperBodyAndKnowsItsTargetingMode)
{
    MeshEntity* mesh = PlaceCivilian();
    ASSERT_NE(mesh, nullptr);
    MeshHierarchyInstance* instance = mesh->GetHierarchyInstance();
    ASSERT_NE(instance, nullptr);

    AnimationParams looping;
    looping.Flags = ANIMFLAG_LOOP;
    EXPECT_TRUE(mesh->StartAnimation("root", "walk", &looping)) << m_log.All();
    EXPECT_TRUE(mesh->StartAnimation("UpperBody", "idle", nullptr)) << m_log.All();
    EXPECT_EQ(instance->GetNodeAnimationCount(0), 1);
    EXPECT_EQ(instance->GetNodeAnimationCount(mesh->GetHierarchy()->FindTreeNode(NameString("UpperBody"))),
              1);
    mesh->Animate();
    EXPECT_GE(mesh->GetAnimationProgress(-1), 0.0f);

    EXPECT_EQ(mesh->GetTargetingModeIndex("RIFLE"), 0);
    EXPECT_EQ(mesh->GetHierarchySubobjectIndex("Hips"), 0);
    EXPECT_FALSE(m_log.Contains("not found")) << m_log.All();
}
