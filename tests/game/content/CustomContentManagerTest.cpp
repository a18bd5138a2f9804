#include "filesystem/FileSystem.h"
#include "filesystem/reader/PhysicalFileReader.h"
#include "game/content/DravonCustomContentManager.h"
#include "game/content/DravonWorkshopHelper.h"
#include "support/LogCapture.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// The custom content manager over real folders: the folders and map packs
// Init readies, and what LoadCustomContent finds.
namespace
{
class CustomContentRecordingHelper : public DravonWorkshopHelper
{
public:
    explicit CustomContentRecordingHelper(int& told) : m_told(told) {}
    void OnCustomContentReady(DravonCustomContentManager& manager) override
    {
        (void)manager;
        ++m_told;
    }

private:
    int& m_told;
};

std::vector<std::string> SortedNames(const DynarraySafe<NameString>& names)
{
    std::vector<std::string> out;
    for (const NameString& name : names)
        out.emplace_back(name.c_str());
    std::sort(out.begin(), out.end());
    return out;
}

class CustomContentManagerFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PhysicalFileReader::Get().Start();
        std::filesystem::create_directories(Common() + "/MapPacks");
        std::filesystem::create_directories(Locals());
    }
    void TearDown() override
    {
        FileSystem::Get().UnmountAll();
        PhysicalFileReader::Get().Stop();
    }
    void MountBoth()
    {
        ASSERT_TRUE(FileSystem::Get().MountDirectory("common", Common().c_str()));
        ASSERT_TRUE(FileSystem::Get().MountDirectory("locals", Locals().c_str()));
    }
    std::string Common() const { return m_home.Path() + "/common"; }
    std::string Locals() const { return m_home.Path() + "/locals"; }
    std::string Content() const { return Locals() + "/CustomContent"; }

    testsupport::TempHome m_home;
};
} // namespace

TEST_F(CustomContentManagerFiles, InitMakesTheFoldersAndCopiesTheMapPacksWithoutOverwritingThePlayers)
{
    ASSERT_TRUE(testsupport::WriteFileBytes(Common() + "/MapPacks/Map Pack 2.lpk", "pack two"));
    ASSERT_TRUE(testsupport::WriteFileBytes(Common() + "/MapPacks/Map Pack 4.lpk", "pack four"));
    ASSERT_TRUE(testsupport::WriteFileBytes(Common() + "/MapPacks/Map Pack 6.lpk", "not a pack of the game"));
    std::filesystem::create_directories(Content());
    ASSERT_TRUE(testsupport::WriteFileBytes(Content() + "/Map Pack 4.lpk", "the player's own"));
    MountBoth();

    int told = 0;
    DravonCustomContentManager manager(std::make_unique<CustomContentRecordingHelper>(told));
    EXPECT_TRUE(manager.Init());
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(std::filesystem::is_directory(Locals() + "/Portraits"));
    EXPECT_EQ(testsupport::ReadFileBytes(Content() + "/Map Pack 2.lpk"), "pack two");
    EXPECT_EQ(testsupport::ReadFileBytes(Content() + "/Map Pack 4.lpk"), "the player's own");
    EXPECT_FALSE(testsupport::FileExists(Content() + "/Map Pack 6.lpk"));
    EXPECT_FALSE(testsupport::FileExists(Content() + "/Map Pack 1.lpk"));

    ASSERT_TRUE(testsupport::WriteFileBytes(Content() + "/Bunker.dat", "a scenario"));
    ASSERT_TRUE(testsupport::WriteFileBytes(Content() + "/notes.txt", "not content"));
    ASSERT_TRUE(testsupport::WriteFileBytes(Content() + "/.dat", "no name"));
    std::filesystem::create_directories(Content() + "/Old.dat");
    manager.LoadCustomContent();
    EXPECT_EQ(SortedNames(manager.GetContentFileNames()), std::vector<std::string>{"Bunker.dat"});
    EXPECT_EQ(SortedNames(manager.GetLocationPackNames()),
              (std::vector<std::string>{"Map Pack 2.lpk", "Map Pack 4.lpk"}));

    manager.Clear();
    EXPECT_EQ(manager.GetContentFileNames().Size(), 0);
    EXPECT_EQ(manager.GetLocationPackNames().Size(), 0);
}

TEST_F(CustomContentManagerFiles, WithoutAUserFolderInitLogsBothFoldersAndLoadsNothing)
{
    LogCapture log;
    DravonCustomContentManager manager;
    EXPECT_FALSE(manager.Init());
    EXPECT_TRUE(log.Contains("CUSTOM CONTENT:: Couldn't create portraits directory locals/Portraits")) << log.All();
    EXPECT_TRUE(log.Contains("CUSTOM CONTENT:: Couldn't create custom content directory locals/CustomContent"));
    manager.LoadCustomContent();
    EXPECT_EQ(manager.GetContentFileNames().Size(), 0);
    EXPECT_EQ(manager.GetLocationPackNames().Size(), 0);
}
