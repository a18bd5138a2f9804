#include "support/BuiltDataFixture.h"
#include "support/SourcePaths.h"

#include "scene/templates/CompoundTemplate.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

// The project's compound template as the data build writes it: its element
// tree reads back, each element holds its template and the box covers them.

namespace
{
class CompoundTemplateData : public BuiltDataFixture
{
protected:
    void SetUp() override { BuildAndMount(testsupport::DataSourceDir()); }

    LogCapture m_log;
};
} // namespace

TEST_F(CompoundTemplateData, TheGuardPostLoadsItsElementTemplatesAndBox)
{
    TemplateManager& templates = TemplateManager::Get();
    const CompoundTemplate* post = CompoundTemplate::Of(templates.GetTemplate("Shelter/GuardPost", true));
    ASSERT_NE(post, nullptr) << m_log.All();
    EntityTemplate* civilian = templates.GetTemplate("Characters/Civilian", true);
    EntityTemplate* barrel = templates.GetTemplate("Props/Barrel", true);

    ASSERT_EQ(post->GetElements().Size(), 2);
    const CompoundTemplateElement& guard = post->GetElements()[0];
    const CompoundTemplateElement& sentry = post->GetElements()[1];
    EXPECT_STREQ(guard.GetName().c_str(), "Guard");
    EXPECT_STREQ(guard.GetAnimation().c_str(), "idle");
    EXPECT_EQ(guard.GetTemplate(), civilian);
    EXPECT_EQ(sentry.GetTemplate(), civilian);
    ASSERT_EQ(sentry.GetChildren().Size(), 1);
    EXPECT_EQ(sentry.GetChildren()[0].GetTemplate(), barrel);

    // The civilians' boxes at x -0.8 and (turned round) +0.8, and the
    // barrel's box (0.6 across, 0.9 high, standing on its origin) under its
    // own matrix only (z + 0.7, not placed behind the sentry).
    const BoundingBox4& box = post->GetStaticBounds();
    EXPECT_FLOAT_EQ(box.min.x, -1.2f);
    EXPECT_FLOAT_EQ(box.max.x, 1.2f);
    EXPECT_FLOAT_EQ(box.min.y, 0.0f);
    EXPECT_FLOAT_EQ(box.max.y, 1.9f);
    EXPECT_FLOAT_EQ(box.min.z, -0.3f);
    EXPECT_FLOAT_EQ(box.max.z, 1.0f);
    EXPECT_FALSE(m_log.Contains("Resource loading failed")) << m_log.All();
}
