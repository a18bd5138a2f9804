/*
 * Saves a node, then makes a second save fail under each file fault in turn. After every failure
 * the first file must still load with weight 1.5, and no temporary file may be left behind.
 */
#include "TestClasses.h"
#include "reflection/SerializationMode.h"
#include "support/FileFaults.h"
#include "support/LogCapture.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <string>

TEST(SolidFileSave, AFailedSaveReportsAndTheOldFileStillLoads)
{
    testsupport::TempHome home;
    const std::string path = "/" + home.Path() + "/node";
    TestNode saved;
    saved.m_weight = 1.5f;
    ASSERT_TRUE(saved.SolidSerializeToFile(path.c_str(), "bin", nullptr, kModeChecked));

    TestNode changed;
    changed.m_weight = 2.5f;
    for (testsupport::FileFault fault : testsupport::kEveryFileFault)
    {
        SCOPED_TRACE(testsupport::DescribeFileFault(fault));
        LogCapture log;
        {
            // Fewer bytes than the header and payload need.
            testsupport::ScopedFileFault failing(fault, 6);
            // The fault ends with this inner scope, so the load further down reads the file
            // without it.
            EXPECT_FALSE(changed.SolidSerializeToFile(path.c_str(), "bin", nullptr, kModeChecked));
        }
        EXPECT_TRUE(log.Contains("Unable to save /" + home.Path() + "/node.bin")) << log.All();
        TestNode loaded;
        ASSERT_TRUE(loaded.SolidDeserializeFromFile(path.c_str(), "bin", nullptr, kModeChecked));
        EXPECT_EQ(loaded.m_weight, 1.5f);
        EXPECT_EQ(testsupport::LeftoverTemporaryFiles(home.Path()), "");
    }
}
