#pragma once
#include "DataBuild.h"

#include "filesystem/FileSystem.h"
#include "filesystem/container/MurmurHash2.h"
#include "filesystem/reader/PhysicalFileReader.h"
#include "resources/ResourceManager.h"
#include "resources/templates/TemplateManager.h"
#include "scene/EntityManager.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

namespace testsupport
{
// Data built from a source folder that no test changes (the project's sample
// data), kept for the whole test program: most tests mount the same sample,
// and building it again for each cost the sanitized runs minutes. Removed
// when the program ends.
class SharedDataBuilds
{
public:
    static SharedDataBuilds& Get()
    {
        static SharedDataBuilds builds;
        return builds;
    }
    // The folder holding the data built from `sources`, built on first use;
    // empty, with `error` set, when the build fails.
    std::string FolderFor(const std::string& sources, std::string& error)
    {
        auto found = m_folders.find(sources);
        if (found != m_folders.end())
            return found->second;
        if (m_root.empty())
        {
            const char* tmp = std::getenv("TMPDIR");
            std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/vx-shared-data-XXXXXX";
            if (!mkdtemp(pattern.data()))
            {
                error = "cannot make a folder for the shared data";
                return {};
            }
            m_root = pattern;
        }
        const std::string folder = m_root + "/" + std::to_string(m_folders.size());
        if (!databuild::BuildData(sources, folder, error))
            return {};
        m_folders[sources] = folder;
        return folder;
    }
    ~SharedDataBuilds()
    {
        if (!m_root.empty())
        {
            std::error_code ignored;
            std::filesystem::remove_all(m_root, ignored);
        }
    }

private:
    std::string m_root;
    std::map<std::string, std::string> m_folders;
};
} // namespace testsupport

// The program's entity manager over data the data tool built and mounted as
// the game mounts it, in a scratch home of its own.
class BuiltDataFixture : public ::testing::Test
{
protected:
    // Builds `sources` (into Output() when the test wrote them into its own
    // home, else once per test program), mounts every container and starts
    // the resource, template and entity managers.
    void BuildAndMount(const std::string& sources)
    {
        PhysicalFileReader::Get().Start();
        std::string error;
        // Sources a test wrote into its own home are built afresh; any other
        // folder is read-only to the tests and built once per program.
        std::string built = Output();
        if (sources.rfind(m_home.Path() + "/", 0) == 0)
            ASSERT_TRUE(databuild::BuildData(sources, built, error)) << error;
        else
        {
            built = testsupport::SharedDataBuilds::Get().FolderFor(sources, error);
            ASSERT_FALSE(built.empty()) << error;
        }
        for (const databuild::ContainerSpec& spec : databuild::DataContainers())
        {
            const std::string path = "/" + built + "/" + spec.containerName + ".dat";
            ASSERT_TRUE(FileSystem::Get().MountContainer(spec.mountName, path.c_str(), spec.readerSlot,
                                                         kContainerHashMultiplier, 8));
        }
        ASSERT_TRUE(ResourceManager::Get().Init(true));
        ASSERT_TRUE(TemplateManager::Get().Init());
        ASSERT_TRUE(
            Manager.Init(Vector(-100.0f, -10.0f, -100.0f, 1.0f), Vector(100.0f, 10.0f, 100.0f, 1.0f), 10.0f));
    }
    void TearDown() override
    {
        Manager.Close();
        TemplateManager::Get().UnloadAll();
        ResourceManager::Get().Close();
        FileSystem::Get().UnmountAll();
        PhysicalFileReader::Get().Stop();
    }
    std::string Output() const { return m_home.Path() + "/build"; }

    testsupport::TempHome m_home;
    EntityManager& Manager = GetEntityManager();
};
