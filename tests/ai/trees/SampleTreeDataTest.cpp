#include "ai/trees/BehaviourTreeEntity.h"
#include "support/SourcePaths.h"
#include "ai/trees/BehaviourTreeTemplate.h"
#include "scene/entities/EntityConstants.h"
#include "support/BuiltDataFixture.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
// The project's data built by the data tool and mounted as the game mounts
// it, read through the template manager.
class SampleTreeData : public BuiltDataFixture
{
protected:
    void SetUp() override { BuildAndMount(testsupport::DataSourceDir()); }
    void TearDown() override
    {
        m_agents.clear();
        BuiltDataFixture::TearDown();
    }

    BehaviourTreeEntity& MakeAgent(EntityTemplate* entityTemplate)
    {
        m_agents.push_back(std::make_unique<BehaviourTreeEntity>());
        m_agents.back()->InitFromTemplate(entityTemplate, ENTITYCREATION_NOGUIDGENERATION |
                                                              ENTITYCREATION_DONOTCREATERENDERINGCONTEXT);
        return *m_agents.back();
    }

    LogCapture m_log;
    std::vector<std::unique_ptr<BehaviourTreeEntity>> m_agents;
};
} // namespace

TEST_F(SampleTreeData, TwoAgentsRunTheSampleDwellerTree)
{
    EntityTemplate* loaded = TemplateManager::Get().GetTemplate("AI/Dweller", true);
    ASSERT_NE(loaded, nullptr) << m_log.All();
    BehaviourTreeTemplate* dweller = BehaviourTreeTemplate::Of(loaded);
    ASSERT_NE(dweller, nullptr);
    ASSERT_NE(dweller->FindTree("Dweller"), nullptr);

    BehaviourTreeEntity& first = MakeAgent(loaded);
    BehaviourTreeEntity& second = MakeAgent(loaded);
    first.SetTree("Dweller");
    second.SetTree("Dweller");
    ASSERT_TRUE(first.HasTree());
    ASSERT_TRUE(second.HasTree());
    // The leaves succeed in the tick they start. The speaker of "At home"
    // disables "Flee" below it, so the settling sequence is only "Rest".
    for (int tick = 0; tick < 2; ++tick)
    {
        EXPECT_EQ(first.UpdateTree(), 0);
        EXPECT_EQ(second.UpdateTree(), 0);
    }
    EXPECT_EQ(m_log.Count("Start Action Rest -> Action"), 4) << m_log.All();
    EXPECT_EQ(m_log.Count("Finish Action Rest -> Action"), 4);
    EXPECT_FALSE(m_log.Contains("Flee"));
    EXPECT_FALSE(m_log.Contains("Wander"));
    EXPECT_FALSE(m_log.Contains("Resource loading failed")) << m_log.All();
}
