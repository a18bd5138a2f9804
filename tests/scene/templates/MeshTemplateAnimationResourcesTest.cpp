#include "MeshAnimationTestKit.h"
#include "resources/ResourceAnimation.h"
#include "resources/ResourceManager.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

using namespace meshanimationtest;

namespace
{
// The process-wide manager, started for one test. No animation files exist,
// so every load ends (state loaded) with a logged error.
class MeshAnimationResources : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_manager.Init(false)); }
    void TearDown() override { m_manager.Close(); }

    LogCapture m_log;
    ResourceManager& m_manager = ResourceManager::Get();
};
} // namespace

TEST_F(MeshAnimationResources, EveryPresetHoldsOneReferenceOnItsFile)
{
    ResourceAnimation* walk = nullptr;
    {
        MeshTemplate meshTemplate;
        AddDefinition(meshTemplate, "Idle", {"Shared", "NoFile"});
        AddDefinition(meshTemplate, "Run").m_defaultPreset.m_fileName.Set("run");
        MeshTemplateAnimationDefinition& idle = meshTemplate.GetAnimations()[0];
        idle.m_defaultPreset.m_fileName.Set("walk");
        idle.m_presets[0].m_fileName.Set("Walk");

        for (bool wait : {true, true, false})
        {
            meshTemplate.AcquireAnimationResources(wait);
            m_manager.Flush();
            walk = idle.m_defaultPreset.GetAnimationResource();
            ASSERT_NE(walk, nullptr);
            EXPECT_STREQ(walk->GetName(), "walk");
            EXPECT_EQ(idle.m_presets[0].GetAnimationResource(), walk) << "names compare ignoring case";
            EXPECT_EQ(idle.m_presets[1].GetAnimationResource(), nullptr) << "no file name, no resource";
            EXPECT_EQ(walk->GetReferenceCount(), 2) << "acquiring again releases the earlier references";
            EXPECT_EQ(walk->GetLoadState(), kResourceLoaded);
            ResourceAnimation* run = meshTemplate.GetAnimations()[1].m_defaultPreset.GetAnimationResource();
            ASSERT_NE(run, nullptr);
            EXPECT_EQ(run->GetReferenceCount(), 1);
        }
        meshTemplate.ComputeAnimationIndexSpace();
        EXPECT_EQ(meshTemplate.GetAnimationResource(0, Tags({})), walk);
        EXPECT_EQ(meshTemplate.GetAnimationResource(1, Tags({})), walk);
        EXPECT_EQ(meshTemplate.GetAnimationResource(2, Tags({})), nullptr);
        EXPECT_EQ(walk->GetReferenceCount(), 2) << "resolving a resource takes no reference";
        EXPECT_TRUE(m_log.Contains("Unable to open animation file")) << m_log.All();
    }
    EXPECT_EQ(walk->GetReferenceCount(), 0) << "the template's presets release theirs";
}
