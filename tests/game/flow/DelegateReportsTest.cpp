#include "DistributionFixture.h"
#include "audio/SoundEntriesContainer.h"
#include "filesystem/stream/FileWriter.h"
#include "game/config/ConfigTableQueries.h"
#include "game/config/DravonGraphicsConfig.h"
#include "game/shelter/DravonLocationConfig.h"
#include "script/DistributionFileList.h"
#include "support/LogCapture.h"

#include <cstring>

// The distribution hooks: which resources the game names for a package, in
// which order, and what a scene's report collects.
namespace
{
using configtest::AskedInOrder;
using configtest::StandInIndexes;
using configtest::TableIndex;
std::vector<std::string> Listed(const DistributionFileList& list)
{
    std::vector<std::string> paths;
    for (i32 i = 0; i < list.Size(); ++i)
        paths.emplace_back(list[i].c_str());
    return paths;
}

int CallCount(const char* call)
{
    int count = 0;
    const Dynarray<const char*>& calls = GetGameSystemCalls();
    for (i32 i = 0; i < calls.Size(); ++i)
        count += std::strcmp(calls[i], call) == 0;
    return count;
}

void AddSoundEntry(const char* name, const char* sound)
{
    SoundEntryParams params;
    SoundEntrySoundList list;
    list.Sounds.Add(NameString(sound));
    params.Lists.push_back(list);
    ASSERT_TRUE(SoundEntriesContainer::AddSoundEntry(name, params));
}

class DelegateReports : public DistributionFixture
{
protected:
    void SetUp() override
    {
        DistributionFixture::SetUp();
        SoundEntriesContainer::RemoveAllSoundEntries();
    }
    void TearDown() override
    {
        SoundEntriesContainer::RemoveAllSoundEntries();
        GetDravonGraphicsConfig().Reset();
        DistributionFixture::TearDown();
    }
};
} // namespace

TEST_F(DelegateReports, TheDistributionModeLoadsTheConfigurationsAndRaisesTheFlagUntilClosed)
{
    m_delegate.DistributionInit();
    EXPECT_TRUE(m_delegate.IsReportingResources());
    EXPECT_EQ(AskedInOrder(ConfigRequest::Load), StandInIndexes());
    m_delegate.DistributionClose();
    EXPECT_FALSE(m_delegate.IsReportingResources());
}

TEST_F(DelegateReports, TheCommonReportNamesEveryCommonResourceAndLeavesNoState)
{
    // Prefixes count only at the start of a name, with their letter case.
    AddSoundEntry("_ZK3_Drone", "zk3_drone.ogg");
    AddSoundEntry("Char_Cough", "cough.ogg");
    AddSoundEntry("Kid_Cry", "cry.ogg");
    AddSoundEntry("Ambient_SHELTER_Wind", "wind.ogg");
    AddSoundEntry("xChar_Middle", "middle.ogg");
    AddSoundEntry("char_lower", "lower.ogg");
    AddSoundEntry("Step_Concrete", "step.ogg");

    DistributionFileList resources;
    m_delegate.ReportCommonResources("Package", &resources);

    EXPECT_TRUE(m_delegate.GetGameStates().Size() == 0) << "the states only exist for the report";
    EXPECT_EQ(CallCount("DravonUILoadingScreen::Create"), 1);

    // The sounds in prefix order ("_ZK3" last, though its entry sorts
    // first), then the intro music.
    const std::vector<std::string> expected = {"cough.ogg", "cry.ogg", "wind.ogg", "zk3_drone.ogg",
                                               "Music/intro_audio.ogg"};
    EXPECT_EQ(Listed(resources), expected);

    // The configurations are loaded first and asked to release their
    // resources last, each in table order.
    EXPECT_EQ(AskedInOrder(ConfigRequest::Load), StandInIndexes());
    EXPECT_EQ(AskedInOrder(ConfigRequest::ReleaseResources), StandInIndexes());
    const Dynarray<ConfigRequestRecord>& requests = GetConfigStandInRequests();
    ASSERT_GT(requests.Size(), 0);
    EXPECT_EQ(requests[requests.Size() - 1].request, ConfigRequest::ReleaseResources);
    EXPECT_EQ(requests[0].request, ConfigRequest::Load);

    // Without a list the report still runs whole.
    ClearConfigStandInRequests();
    m_delegate.ReportCommonResources("Package", nullptr);
    EXPECT_EQ(AskedInOrder(ConfigRequest::ReleaseResources), StandInIndexes());
    EXPECT_EQ(m_delegate.GetGameStates().Size(), 0);
}

TEST_F(DelegateReports, ThePlatformReportAddsTheInputIconsOnlyForPlatformFour)
{
    GetDravonGraphicsConfig().m_defaultDwellerDeathTextureName.Set("Textures/Death");

    DistributionFileList plain;
    m_delegate.ReportStoreResources(0, &plain);
    EXPECT_EQ(Listed(plain), std::vector<std::string>{"Textures/Death"});
    EXPECT_EQ(AskedInOrder(ConfigRequest::CollectResourceNames), StandInIndexes());

    DistributionFileList withIcons;
    m_delegate.ReportStoreResources(4, &withIcons);
    const std::vector<std::string> listed = Listed(withIcons);
    ASSERT_EQ(listed.size(), 17u);
    EXPECT_EQ(listed[0], "Textures/Death") << "the configurations come before the icons";
    EXPECT_EQ(listed[1], "System/InputIcons/PS_4/bumper_left.dds");
    EXPECT_EQ(listed[2], "System/InputIcons/PS_4/bumper_right.dds");
    EXPECT_EQ(listed[16], "System/InputIcons/PS_4/trigger_right.dds");

    // The further report asks each configuration in table order.
    DynarraySafe<NameString> names;
    m_delegate.ReportMoreResources(2, names);
    EXPECT_EQ(AskedInOrder(ConfigRequest::CollectMoreResourceNames), StandInIndexes());
}

TEST_F(DelegateReports, ASceneReportCollectsTheScenesLocationRecord)
{
    DravonLocationConfig authored;
    authored.m_description.Set("Bunker_Desc");
    Dynarray<u8> image;
    ASSERT_TRUE(authored.SolidSerializeToImage(image, 0));
    WriteHostFile("scenes/Bunker.xml", "<marker/>");
    WriteHostFile("scenes/Bunker.bin", std::string(reinterpret_cast<const char*>(image.Data),
                                                   static_cast<size_t>(image.Size())));

    DistributionFileList resources;
    m_delegate.ReportLocalSceneResources("Bunker", &resources);
    const DravonLocationConfigTable& table = m_delegate.GetLocationConfigTable();
    ASSERT_EQ(table.GetCount(), 1);
    EXPECT_TRUE(table.GetConfig(0)->m_loaded);
    EXPECT_EQ(table.GetConfig(0)->m_description, NameString("Bunker_Desc"));
    EXPECT_STREQ(table.GetSceneName(0), "Bunker") << "the record takes its scene's name";
    EXPECT_EQ(m_delegate.GetDataFileCount(2), 1u);
    EXPECT_STREQ(m_delegate.GetDataFileName(2, 0, "Bunker"), "bin");
    EXPECT_EQ(m_delegate.GetDataFileName(2, 0, "Farm"), nullptr);
    EXPECT_EQ(m_delegate.GetDataFileName(2, 1, "Bunker"), nullptr);

    // Written back in the binary form; another name writes nothing.
    {
        FileWriter writer("Bunker.bin", nullptr, "common", kFileFlagNone);
        m_delegate.WriteDataFile(2, 0, &writer, "Farm");
        ASSERT_TRUE(writer.Commit());
    }
    EXPECT_TRUE(ReadHostFile("common/Bunker.bin").empty());
    {
        FileWriter writer("Bunker.bin", nullptr, "common", kFileFlagNone);
        m_delegate.WriteDataFile(2, 0, &writer, "Bunker");
        ASSERT_TRUE(writer.Commit());
    }
    DravonLocationConfig readBack;
    ASSERT_TRUE(readBack.SolidDeserializeFromBinFile("Bunker", "common"));
    EXPECT_EQ(readBack.m_sceneName, NameString("Bunker"));
    EXPECT_EQ(readBack.m_description, NameString("Bunker_Desc"));

    // A scene without a marker collects nothing, silently.
    LogCapture log;
    m_delegate.ReportLocalSceneResources("Farm", &resources);
    EXPECT_EQ(table.GetCount(), 1);
    EXPECT_FALSE(log.Contains("Farm")) << log.All();
}

TEST_F(DelegateReports, ASceneNameCannotReachOutsideTheScenesMount)
{
    WriteHostFile("Outside.xml", "<marker/>");
    WriteHostFile("Outside.bin", "");
    std::filesystem::create_directories(Folder("scenes") + "/sub");

    // A leading "../" is dropped when the path is built, so the name stays in
    // the mount (where no such scene is); one further in is refused.
    const struct
    {
        const char* sceneName;
        bool refused;
    } names[] = {{"../Outside", false}, {"sub/../../Outside", true}, {"sub/../../scenes/../Outside", true}};
    for (const auto& name : names)
    {
        SCOPED_TRACE(name.sceneName);
        LogCapture log;
        DistributionFileList resources;
        m_delegate.ReportLocalSceneResources(name.sceneName, &resources);
        EXPECT_EQ(m_delegate.GetLocationConfigTable().GetCount(), 0);
        EXPECT_EQ(log.Contains("refusing data path"), name.refused) << log.All();
    }
}
