/*
 * Runs the data build from readable sources to packed containers and reads the results back
 * through the engine's file system. The fixture gives each test a temporary home and keeps the
 * physical file reader running for the length of the test. Tests that read back must build first,
 * then mount the listed containers, and only then open files by name, extension and folder. The
 * failure tests stop after the conversion or build and look at its result and error text.
 */
#include "DataBuild.h"
#include "support/SourcePaths.h"

#include "app/config/GameConfig.h"
#include "filesystem/FileSystem.h"
#include "filesystem/container/MurmurHash2.h"
#include "filesystem/reader/PhysicalFileReader.h"
#include "filesystem/stream/FileReader.h"
#include "reflection/config/ProjectConfig.h"
#include "reflection/xml/XMLObjectText.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace
{
void WriteHostFile(const std::string& path, const std::string& bytes)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Builds into a temporary folder and mounts the result as the engine does.
class DataBuild : public ::testing::Test
{
protected:
    void SetUp() override { PhysicalFileReader::Get().Start(); }
    void TearDown() override
    {
        // The file system is shared by the whole process, so a container left mounted would still
        // be there for the next test. Unmounting comes first, while the reader is still running.
        FileSystem::Get().UnmountAll();
        PhysicalFileReader::Get().Stop();
    }

    std::string Output() const { return m_home.Path() + "/build"; }

    // Call it after a successful build, since it mounts the container files found in the output
    // folder. Names, mounts and reader slots come from the build's own list, so a container added
    // there is mounted here too. A failed mount is reported by name and the loop goes on.
    void MountEverything()
    {
        for (const databuild::ContainerSpec& spec : databuild::DataContainers())
        {
            const std::string path = "/" + Output() + "/" + spec.containerName + ".dat";
            EXPECT_TRUE(FileSystem::Get().MountContainer(spec.mountName, path.c_str(), spec.readerSlot,
                                                         kContainerHashMultiplier, 8))
                << spec.containerName;
        }
    }

    // As a member it outlives TearDown, so the folder object still exists while the containers
    // inside it are unmounted.
    testsupport::TempHome m_home;
};
} // namespace

TEST_F(DataBuild, ProjectDataBuildsMountsAndReadsBackEqualToItsSource)
{
    std::string error;
    ASSERT_TRUE(databuild::BuildData(testsupport::DataSourceDir(), Output(), error)) << error;
    ASSERT_EQ(databuild::DataContainers().size(), 9u) << "eight mandatory containers and the textures";
    MountEverything();

    // The packed name is the source name without its last extension: Project.ConfigBin.xml is
    // opened as "Project" with "ConfigBin".
    FileReader reader("Project", "ConfigBin", "common", 0);
    ASSERT_TRUE(reader.IsOpen());
    ProjectConfig fromBinary;
    ASSERT_TRUE(fromBinary.SolidDeserializeFromReader(reader, 0));

    std::ifstream sourceFile(std::string(testsupport::DataSourceDir()) + "/common/Project.ConfigBin.xml");
    const std::string source((std::istreambuf_iterator<char>(sourceFile)), std::istreambuf_iterator<char>());
    ProjectConfig fromXML;
    ASSERT_TRUE(XMLDeserializeFromText(fromXML, source.c_str(), "Project.ConfigBin.xml"));
    // The two objects come from the same source by different routes, binary and XML, and are
    // compared property by property.
    EXPECT_TRUE(ProjectConfig::GetStaticRTTIClass()->PropertiesEqual(&fromBinary, &fromXML));
    // Pins one value by its text, so the test does not rest only on the two objects agreeing with
    // each other.
    EXPECT_STREQ(fromBinary.m_executableFileName, "Kelderwick");
    // The converted file is not also packed under its source name, and the placeholder that keeps
    // an empty folder is left out.
    EXPECT_FALSE(FileSystem::Get().FileExists("Project.ConfigBin", "xml", "common"));
    EXPECT_FALSE(FileSystem::Get().FileExists(".gitkeep", nullptr, "common/scripts"));
}

TEST_F(DataBuild, SourcesConvertInTheirReadersModesAndOtherFilesPassThrough)
{
    const std::string sources = m_home.Path() + "/data";
    GameConfig user;
    // Differs from the default width of 800, so an object that was never filled from the file
    // would fail the comparison below.
    user.m_windowWidth = 1024;
    Dynarray<char> userXML;
    ASSERT_TRUE(XMLSerializeToText(user, userXML));
    WriteHostFile(sources + "/common/config.bin3.xml", userXML.Data);
    WriteHostFile(sources + "/common/L10n.xml", "<L10n/>");
    // Written under "Shelter" but looked up below as "shelter": the packed folder is found in
    // small letters.
    WriteHostFile(sources + "/scenes/Shelter/ResList", "raw bytes");

    std::string error;
    ASSERT_TRUE(databuild::BuildData(sources, Output(), error)) << error;
    MountEverything();

    FileReader reader("config", "bin3", "common", 0);
    ASSERT_TRUE(reader.IsOpen());
    GameConfig loaded;
    ASSERT_TRUE(loaded.SolidDeserializeFromReader(reader, 0x10)) << "checked mode: layout value and CRC";
    EXPECT_EQ(loaded.m_windowWidth, 1024u);

    FileReader raw("L10n", "xml", "common", 0);
    EXPECT_TRUE(raw.IsOpen()) << "an XML file of no known class is packed as it is";
    EXPECT_TRUE(FileSystem::Get().FileExists("ResList", nullptr, "scenes/shelter"));
}

TEST_F(DataBuild, BrokenSourceFailsTheBuild)
{
    const std::string sources = m_home.Path() + "/data";
    std::vector<u8> image;
    std::string error;
    // Neither element is closed, so this text fails as XML; the next one is well formed but names
    // a class that is not known.
    EXPECT_FALSE(databuild::ConvertXMLSource("<ProjectConfig><Properties>", "broken.xml", image, error));
    EXPECT_FALSE(databuild::ConvertXMLSource("<Unknown/>", "unknown.xml", image, error));
    EXPECT_NE(error.find("unknown.xml"), std::string::npos);

    WriteHostFile(sources + "/common/bad.xml", "<ProjectConfig><Properties ClassName=\"ProjectConfig\">");
    EXPECT_FALSE(databuild::BuildData(sources, Output(), error));
    EXPECT_NE(error.find("bad.xml: malformed XML"), std::string::npos) << error;
    EXPECT_FALSE(databuild::BuildData(sources, "/proc/no-such-folder/out", error));
}

TEST_F(DataBuild, AVideoInALayoutTheGameDoesNotPlayFailsTheBuild)
{
    const std::string sources = m_home.Path() + "/data";
    WriteHostFile(sources + "/videos/Wide.ogv.video", "size 64 48\nlength 0.5\nchroma 444\n");
    std::string error;
    EXPECT_FALSE(databuild::BuildData(sources, Output(), error));
    EXPECT_NE(error.find("Wide.ogv.video: chroma 444: the game's video player plays 4:2:0 pictures only"),
              std::string::npos)
        << error;
}

TEST_F(DataBuild, AnEntryThatCannotBeExaminedFailsTheBuildWithoutThrowing)
{
    // A link to itself: asking what it points at fails.
    const std::string sources = m_home.Path() + "/data";
    std::filesystem::create_directories(sources + "/common");
    // The target is relative to the link's own folder, so the link leads back to itself and
    // resolving it ends in an error.
    ASSERT_EQ(symlink("loop", (sources + "/common/loop").c_str()), 0);
    std::string error;
    EXPECT_FALSE(databuild::BuildData(sources, Output(), error));
    EXPECT_NE(error.find("cannot list"), std::string::npos) << error;

    // A link to nothing is no file: left out, the build goes on.
    std::filesystem::remove(sources + "/common/loop");
    ASSERT_EQ(symlink("nothing", (sources + "/common/dangling").c_str()), 0);
    EXPECT_TRUE(databuild::BuildData(sources, Output(), error)) << error;
}
