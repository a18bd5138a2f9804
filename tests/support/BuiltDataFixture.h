#pragma once
#include "DataBuild.h"

#include "filesystem/FileSystem.h"
#include "filesystem/container/MurmurHash2.h"
#include "filesystem/reader/PhysicalFileReader.h"
#include "resources/ResourceManager.h"
#include "resources/templates/TemplateManager.h"
#include "scene/EntityManager.h"
#include "support/SharedDataBuilds.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <string>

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
