#pragma once
#include "filesystem/FileSystem.h"
#include "filesystem/reader/PhysicalFileReader.h"
#include "game/config/DravonMainParams.h"
#include "reflection/RTTIClass.h"
#include "reflection/SolidStream.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

// Configuration files of the main parameters written into a scratch folder
// mounted as "common", as the game reads them.
//
// Files of an older class version are written through a test-only class
// record: the same member offsets and keys, registered by
// DravonMainParams::RegisterKeys at that version (the keys added later left
// out, the level marked with that version), so the bytes are exactly what a
// writer of that version produced.
class MainParamsFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PhysicalFileReader::Get().Start();
        std::filesystem::create_directories(Folder());
        ASSERT_TRUE(FileSystem::Get().MountDirectory("common", Folder().c_str()));
    }
    void TearDown() override
    {
        FileSystem::Get().UnmountAll();
        PhysicalFileReader::Get().Stop();
    }

    std::string Folder() const { return m_home.Path() + "/common"; }

    // The record of the main parameters as a writer of `version` had it.
    // Entered in the class registry under a name of its own while it lives.
    struct VersionRecord
    {
        explicit VersionRecord(u32 version)
        {
            m_name = "DravonMainParamsWrittenAtVersion" + std::to_string(version);
            m_record.Register(m_name.c_str(), kRootBaseClassName);
            RTTIClassBuilder<DravonMainParams> builder(&m_record);
            builder.SetVersion(version);
            DravonMainParams::RegisterKeys(builder, version);
        }
        ~VersionRecord() { RTTIClassRegistry::GetInstance().RemoveClass(&m_record); }
        VersionRecord(const VersionRecord&) = delete;
        VersionRecord& operator=(const VersionRecord&) = delete;

        std::string m_name;
        RTTIClass m_record;
    };

    // The file bytes of `params` written at class `version`: the payload
    // size, then the payload (mode 0).
    static std::vector<u8> FileBytes(const DravonMainParams& params, u32 version)
    {
        VersionRecord written(version);
        const void* address = RTTIObjectAddress(&params);
        const u32 size = written.m_record.MeasureSolidProperties(address, 0);
        std::vector<u8> bytes(4 + size);
        StoreLE32(bytes.data(), size);
        SolidWriter writer(bytes.data() + 4, size, 0);
        written.m_record.SolidSerializeProperties(writer, address);
        EXPECT_FALSE(writer.HasOverflowed());
        return bytes;
    }

    void WriteFile(const std::vector<u8>& bytes, const char* name = "MainConfig.bin") const
    {
        std::ofstream out(Folder() + "/" + name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    void WriteMainConfig(const DravonMainParams& params, u32 version = DravonMainParams::kClassVersion) const
    {
        WriteFile(FileBytes(params, version));
    }

    testsupport::TempHome m_home;
};
