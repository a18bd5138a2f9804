/*
 * Gives each test a temporary host directory whose "common" and "scenes" subfolders are mounted in
 * the global file system under the same names. SetUp starts the file reader before mounting, and
 * TearDown unmounts before stopping it. The configuration registry and both call logs are emptied
 * on either side of a test, so entries do not carry over. The host file helpers use standard
 * streams on paths under the temporary home, not the mounts.
 */
#pragma once
#include "filesystem/FileSystem.h"
#include "filesystem/reader/PhysicalFileReader.h"
#include "game/config/DravonConfigRegistry.h"
#include "game/config/DravonConfigStandIn.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/flow/GameSystemCallLog.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// A delegate with private "common" and "scenes" folders mounted, the
// configurations emptied and the stand-ins' and game systems' call logs
// cleared.
class DistributionFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PhysicalFileReader::Get().Start();
        for (const char* mount : {"common", "scenes"})
        {
            std::filesystem::create_directories(Folder(mount));
            ASSERT_TRUE(FileSystem::Get().MountDirectory(mount, Folder(mount).c_str()));
        }
        m_delegate.GetConfigRegistry().ClearConfigurations();
        ClearConfigStandInRequests();
        ClearGameSystemCalls();
    }
    void TearDown() override
    {
        m_delegate.GetConfigRegistry().ClearConfigurations();
        ClearConfigStandInRequests();
        ClearGameSystemCalls();
        FileSystem::Get().UnmountAll();
        PhysicalFileReader::Get().Stop();
    }

    std::string Folder(const std::string& mount) const { return m_home.Path() + "/" + mount; }
    void WriteHostFile(const std::string& path, const std::string& text) const
    {
        // The stream creates no folders, so the path must lead into an existing one, such as
        // "common/".
        std::ofstream out(m_home.Path() + "/" + path, std::ios::binary);
        out << text;
    }
    std::vector<u8> ReadHostFile(const std::string& path) const
    {
        // A file that cannot be opened reads as an empty vector.
        std::ifstream in(m_home.Path() + "/" + path, std::ios::binary);
        return std::vector<u8>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    testsupport::TempHome m_home;
    DravonGameDelegate m_delegate;
};
