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
        std::ofstream out(m_home.Path() + "/" + path, std::ios::binary);
        out << text;
    }
    std::vector<u8> ReadHostFile(const std::string& path) const
    {
        std::ifstream in(m_home.Path() + "/" + path, std::ios::binary);
        return std::vector<u8>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // Index of `config` in the configuration table, or -1.
    static int TableIndex(const DravonConfigBase* config)
    {
        const auto& table = GetConfigurationTable();
        for (u32 i = 0; i < table.size(); ++i)
        {
            if (table[i] == config)
                return static_cast<int>(i);
        }
        return -1;
    }
    // The table indexes of the stand-ins asked `request`, in the order asked.
    static std::vector<int> AskedInOrder(ConfigRequest request)
    {
        std::vector<int> indexes;
        const Dynarray<ConfigRequestRecord>& requests = GetConfigStandInRequests();
        for (i32 i = 0; i < requests.Size(); ++i)
        {
            if (requests[i].request == request)
                indexes.push_back(TableIndex(requests[i].config));
        }
        return indexes;
    }
    // The table indexes of every stand-in, in table order.
    static std::vector<int> StandInIndexes()
    {
        std::vector<int> indexes;
        for (int i = 0; i < static_cast<int>(kConfigurationCount); ++i)
        {
            if (dynamic_cast<DravonConfigStandIn*>(GetConfigurationTable()[i]) != nullptr)
                indexes.push_back(i);
        }
        return indexes;
    }

    testsupport::TempHome m_home;
    DravonGameDelegate m_delegate;
};
