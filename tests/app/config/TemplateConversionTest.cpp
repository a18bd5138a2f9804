/*
 * Builds template sources into containers, mounts them and looks templates up through
 * TemplateManager by path and by GUID. One test uses the project's own data; the other writes
 * small sources into a temporary home, then adds a bad one to see the build fail.
 * BuildMountAndStart has to run before a lookup, and TearDown takes everything down in reverse.
 */
#include "DataBuild.h"
#include "support/SourcePaths.h"

#include "filesystem/FileSystem.h"
#include "filesystem/container/MurmurHash2.h"
#include "filesystem/reader/PhysicalFileReader.h"
#include "resources/ResourceManager.h"
#include "resources/templates/EntityTemplate.h"
#include "resources/templates/EntityTemplateStub.h"
#include "resources/templates/TemplateManager.h"
#include "support/LogCapture.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace
{
void WriteTemplateHostFile(const std::string& path, const std::string& bytes)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Template sources built into containers and read back by the template
// manager of a standalone build.
class TemplateConversion : public ::testing::Test
{
protected:
    void SetUp() override { PhysicalFileReader::Get().Start(); }
    void TearDown() override
    {
        // Templates go first, then the resource manager, then the containers and the reader last,
        // so nothing is closed while a later-started part is still up.
        TemplateManager::Get().UnloadAll();
        ResourceManager::Get().Close();
        FileSystem::Get().UnmountAll();
        PhysicalFileReader::Get().Stop();
    }

    // Containers must be built before they are mounted, and the managers start on mounted data.
    // The ASSERT_ macros return from the function they stand in, which is why this one returns
    // void.
    void BuildMountAndStart(const std::string& sources)
    {
        std::string error;
        ASSERT_TRUE(databuild::BuildData(sources, Output(), error)) << error;
        for (const databuild::ContainerSpec& spec : databuild::DataContainers())
        {
            const std::string path = "/" + Output() + "/" + spec.containerName + ".dat";
            ASSERT_TRUE(FileSystem::Get().MountContainer(spec.mountName, path.c_str(), spec.readerSlot,
                                                         kContainerHashMultiplier, 8));
        }
        ASSERT_TRUE(ResourceManager::Get().Init(true));
        ASSERT_TRUE(TemplateManager::Get().Init());
    }
    std::string Output() const { return m_home.Path() + "/build"; }

    testsupport::TempHome m_home;
    LogCapture m_log;
};
} // namespace

TEST_F(TemplateConversion, TheProjectTemplatesLoadFromTheBuiltIndex)
{
    BuildMountAndStart(testsupport::DataSourceDir());
    TemplateManager& templates = TemplateManager::Get();
    // The path is given in lower case and without "templates/"; GetName gives back the full path
    // in the spelling of the source.
    EntityTemplate* lamp = templates.GetTemplate("shelter/lamp", true);
    ASSERT_NE(lamp, nullptr) << m_log.All();
    EXPECT_STREQ(lamp->GetLuaClass(), "ShelterLamp");
    EXPECT_EQ(lamp->GetSortOffset(), 0.5f);
    EXPECT_TRUE(lamp->IsVisibleInTacticalView());
    EXPECT_STREQ(lamp->GetName(), "templates/Shelter/Lamp");
    SimpleGUID guid;
    ASSERT_TRUE(guid.FromString("5A1E7C30-0B4D-4E21-9A6F-3C2D8E0F1003"));
    EntityTemplate* barrel = templates.GetTemplateByGUID(guid, true);
    ASSERT_NE(barrel, nullptr);
    EXPECT_EQ(barrel->GetFaceCameraMode(), 4u) << "Fix-Y: turns about its own upright axis";
    EXPECT_FALSE(m_log.Contains("Resource loading failed")) << m_log.All();
}

TEST_F(TemplateConversion, SourcesSortIgnoringCaseAndABrokenOneFailsTheBuild)
{
    const std::string sources = m_home.Path() + "/data";
    const std::string body = "<EntityTemplate><Properties ClassName=\"EntityTemplate\"/></EntityTemplate>\n";
    // In byte order Zed comes before alpha, as Z is 90 and a is 97; ignoring case, alpha comes
    // first, and A/Mid precedes both. The lookups below spell the names in another case than the
    // files do.
    WriteTemplateHostFile(sources + "/templates/b/Zed.template",
                  "<TemplateStub GUID=\"00000000-0000-0000-0000-000000000001\" Type=\"0\"/>\n" + body);
    WriteTemplateHostFile(sources + "/templates/b/alpha.template",
                  "<TemplateStub GUID=\"00000000-0000-0000-0000-000000000002\" Type=\"0\"/>\n" + body);
    WriteTemplateHostFile(sources + "/templates/A/Mid.template",
                  "<TemplateStub GUID=\"00000000-0000-0000-0000-000000000003\" Type=\"0\"/>\n" + body);
    BuildMountAndStart(sources);
    const TemplateFolder* root = TemplateManager::Get().GetRootFolder();
    ASSERT_NE(root, nullptr);
    ASSERT_NE(TemplateManager::Get().FindStub("B/ALPHA"), nullptr);
    char path[260];
    // The lookup ignores case, but the path keeps the source's spelling, starts with "templates/"
    // and has no extension.
    TemplateManager::Get().FindStub("b/zed")->GetPath(path, sizeof(path));
    EXPECT_STREQ(path, "templates/b/Zed");
    EXPECT_NE(TemplateManager::Get().GetTemplate("a/mid", true), nullptr);

    WriteTemplateHostFile(sources + "/templates/Broken.template", "<TemplateStub Type=\"0\"/>\n" + body);
    std::string error;
    // The output goes to "again" because the containers in "build" are still mounted.
    EXPECT_FALSE(databuild::BuildData(sources, m_home.Path() + "/again", error));
    EXPECT_NE(error.find("Broken.template"), std::string::npos) << error;
    // Replaces the stub that had no GUID with a complete one that repeats Zed's. Each source is
    // now valid by itself and the clash exists only between two of them, so the error to look for
    // names TemplateInfo.Bin instead of a source.
    WriteTemplateHostFile(sources + "/templates/Broken.template",
                  "<TemplateStub GUID=\"00000000-0000-0000-0000-000000000001\" Type=\"0\"/>\n" + body);
    EXPECT_FALSE(databuild::BuildData(sources, m_home.Path() + "/again", error)) << "a GUID used twice";
    EXPECT_NE(error.find("TemplateInfo.Bin"), std::string::npos) << error;
}
