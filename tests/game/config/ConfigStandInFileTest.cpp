#include "filesystem/FileSystem.h"
#include "filesystem/reader/PhysicalFileReader.h"
#include "game/config/DravonConfigBase.h"
#include "game/config/DravonConfigStandIn.h"
#include "support/LogCapture.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

// Stand-ins read their files through the shared configuration reading and the
// real file system, from the "common" mount.
// A configuration not read yet, as the stand-ins are.
class ConfigStandInFileExample : public RTTIReflected<ConfigStandInFileExample, DravonConfigStandIn>
{
public:
    static constexpr const char* kRTTIClassName = "ConfigStandInFileExample";
    // The reflection record is placed directly under the root class, although the C++ base is
    // DravonConfigStandIn.
    static constexpr const char* kRTTIRecordBaseName = kRootBaseClassName;
    static constexpr bool kRTTICreatable = true;
    // No properties are registered, so a file written from this class carries no keys.
    static void RegisterRTTI(RTTIClassBuilder<ConfigStandInFileExample>& builder) { (void)builder; }
    const char* GetFileName() const override { return "StandInExampleConfig"; }
    const char* GetDisplayName() const override { return "Stand-in Example Config"; }
};
static const RTTIRegistration<ConfigStandInFileExample> s_configStandInFileExampleRegistration;

namespace
{
ConfigStandInFileExample& StandIn()
{
    // One object serves both tests, which lets a recorded request be matched by address.
    static ConfigStandInFileExample s_standIn;
    return s_standIn;
}

class ConfigStandInFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PhysicalFileReader::Get().Start();
        std::filesystem::create_directories(Folder());
        ASSERT_TRUE(FileSystem::Get().MountDirectory(DravonConfigBase::kMount, Folder().c_str()));
        ClearConfigStandInRequests();
    }
    // The request list is global and would otherwise carry over into the next test.
    void TearDown() override
    {
        ClearConfigStandInRequests();
        FileSystem::Get().UnmountAll();
        PhysicalFileReader::Get().Stop();
    }

    std::string Folder() const { return m_home.Path() + "/common"; }

    testsupport::TempHome m_home;
};

// A stand-in's own file (no keys yet) loads, and each load is remembered in
// order.
TEST_F(ConfigStandInFile, AStandInLoadsTheFileItWrote)
{
    DravonConfigStandIn& config = StandIn();
    // Name, extension and mount must be the ones Load uses, or the load would find no file.
    ASSERT_TRUE(config.SolidSerializeToFile(config.GetFileName(), DravonConfigBase::kExtension,
                                            DravonConfigBase::kMount, 0));
    LogCapture log;
    EXPECT_TRUE(config.Load()) << log.All();
    EXPECT_FALSE(log.Contains("damaged")) << log.All();
    const Dynarray<ConfigRequestRecord>& requests = GetConfigStandInRequests();
    // Exactly one: writing the file is not a request, only the load is.
    ASSERT_EQ(requests.Size(), 1);
    EXPECT_EQ(requests[0].config, &StandIn());
    EXPECT_EQ(requests[0].request, ConfigRequest::Load);
}

TEST_F(ConfigStandInFile, AMissingFileAnswersFalseQuietly)
{
    LogCapture log;
    EXPECT_FALSE(StandIn().Load());
    EXPECT_TRUE(log.Lines().empty()) << log.All();
    // The request is noted even when the load fails, so a record means "asked to load", not
    // "loaded".
    ASSERT_EQ(GetConfigStandInRequests().Size(), 1);
    EXPECT_EQ(GetConfigStandInRequests()[0].request, ConfigRequest::Load);
}
} // namespace
