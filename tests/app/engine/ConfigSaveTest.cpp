/*
 * Makes saving the configuration fail in each of the known file fault ways and checks that the
 * failure is logged, that the last good file still loads and that no temporary files stay behind.
 */
#include "EngineTestFixture.h"

#include "support/FileFaults.h"
#include "support/LogCapture.h"

#include <string>

using enginetest::EngineTest;

TEST_F(EngineTest, AFailedConfigurationSaveIsLoggedAndThePreviousCopyStillLoads)
{
    ASSERT_TRUE(StartOn(enginetest::FixtureContainers()));
    m_config.m_rendererConfig.m_gfxQualityLevel = 1;
    ASSERT_TRUE(m_engine.SaveConfig());

    for (testsupport::FileFault fault : testsupport::kEveryFileFault)
    {
        SCOPED_TRACE(testsupport::DescribeFileFault(fault));
        // Differs from the saved 1, so the check after loading shows that the value came from the
        // file.
        m_config.m_rendererConfig.m_gfxQualityLevel = 3;
        LogCapture log;
        {
            // Fewer bytes than the header alone.
            testsupport::ScopedFileFault failing(fault, 8);
            EXPECT_FALSE(m_engine.SaveConfig());
        }
        EXPECT_TRUE(log.Contains("Unable to save /" + ProjectFolder() + "/config.bin3")) << log.All();
        EXPECT_TRUE(log.Contains("Unable to save the user configuration project/config.bin3")) << log.All();

        // The fault ended with its block, so this load reads the file normally.
        EXPECT_TRUE(m_engine.LoadConfig());
        EXPECT_EQ(m_config.m_rendererConfig.m_gfxQualityLevel, 1u);
    }
    EXPECT_EQ(testsupport::LeftoverTemporaryFiles(ProjectFolder()), "");
    m_engine.Close();
}
