#pragma once
#include "DataBuild.h"
#include "support/SourcePaths.h"
#include "filesystem/FileSystem.h"
#include "filesystem/reader/PhysicalFileReader.h"
#include "game/config/DravonConfigBase.h"
#include "platform/Types.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// A scratch folder mounted as "common", where the game's configurations
// read their files, while the object lives. It starts the file reader and
// stops it again, and its end unmounts every mount.
class ScratchCommonMount
{
public:
    ScratchCommonMount()
    {
        PhysicalFileReader::Get().Start();
        std::filesystem::create_directories(Folder());
        m_mounted = FileSystem::Get().MountDirectory(DravonConfigBase::kMount, Folder().c_str());
    }
    ~ScratchCommonMount()
    {
        FileSystem::Get().UnmountAll();
        PhysicalFileReader::Get().Stop();
    }
    ScratchCommonMount(const ScratchCommonMount&) = delete;
    ScratchCommonMount& operator=(const ScratchCommonMount&) = delete;

    bool IsMounted() const { return m_mounted; }
    std::string Folder() const { return m_home.Path() + "/common"; }

    void WriteFile(const std::string& name, const std::vector<u8>& bytes) const
    {
        std::ofstream out(Folder() + "/" + name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // The sample source data/common/<source> as the data build converts it;
    // a source that does not convert fails the test.
    static std::vector<u8> BuiltSample(const std::string& source)
    {
        std::ifstream in(std::string(testsupport::DataSourceDir()) + "/common/" + source, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        std::vector<u8> image;
        std::string error;
        EXPECT_TRUE(databuild::ConvertXMLSource(text.str(), source, image, error)) << error;
        return image;
    }

    // That sample converted into the mount, under its name without ".xml".
    void WriteBuiltSample(const std::string& source) const
    {
        WriteFile(source.substr(0, source.size() - 4), BuiltSample(source));
    }

private:
    testsupport::TempHome m_home;
    bool m_mounted = false;
};
