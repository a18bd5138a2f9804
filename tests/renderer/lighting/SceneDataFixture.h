#pragma once
// A scratch "scenes" mount on a folder of the test's own, with the resource
// manager started as the game starts it, for tests of what the scene data
// loads: lightmap textures and light-probe maps.
#include "filesystem/FileSystem.h"
#include "filesystem/reader/PhysicalFileReader.h"
#include "rendercore/TextureFileHeader.h"
#include "renderer/lighting/LightProbeMapFile.h"
#include "resources/ResourceManager.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

class SceneDataFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PhysicalFileReader::Get().Start();
        std::filesystem::create_directories(ScenesFolder());
        ASSERT_TRUE(FileSystem::Get().MountDirectory("scenes", ("/" + ScenesFolder()).c_str()));
        ASSERT_TRUE(ResourceManager::Get().Init(false));
    }
    void TearDown() override
    {
        ResourceManager::Get().Close();
        FileSystem::Get().UnmountAll();
        PhysicalFileReader::Get().Stop();
    }

    std::string ScenesFolder() const { return m_home.Path() + "/scenes"; }
    void WriteSceneFile(const std::string& name, const std::string& bytes) const
    {
        const std::filesystem::path path = std::filesystem::path(ScenesFolder()) / name;
        std::filesystem::create_directories(path.parent_path());
        ASSERT_TRUE(testsupport::WriteFileBytes(path.string(), bytes)) << path;
    }

    // A 1 x 1 texture file (four bytes per pixel) of colour `bgra`.
    static std::string OnePixelTexture(u32 bgra)
    {
        TextureFileHeader header;
        header.width = 1;
        header.height = 1;
        header.format = 21;
        header.levelCount = 1;
        header.levels[0] = {1, 1, 4};
        std::string file(kTextureHeaderSize, '\0');
        WriteTextureFileHeader(header, reinterpret_cast<u8*>(file.data()));
        for (u32 shift = 0; shift < 32; shift += 8)
            file.push_back(static_cast<char>((bgra >> shift) & 0xFF));
        return file;
    }

    // A light-probe map of one cell over (0, 0)-(10, 10): one probe per layer
    // whose six colours are all `level`.
    static std::string OneCellProbeMap(u8 level)
    {
        std::string file;
        AppendLittleEndian(file, kLightProbeFileMagic, 4);
        AppendLittleEndian(file, kLightProbeFileVersion, 2);
        AppendLittleEndian(file, kLightProbeFileLayers, 2);
        AppendLittleEndian(file, 1, 2); // width
        AppendLittleEndian(file, 1, 2); // depth
        for (u32 layer = 0; layer < kLightProbeFileLayers; ++layer)
            AppendLittleEndian(file, 1, 4);
        for (float bound : {0.0f, 0.0f, 10.0f, 10.0f})
        {
            u32 bits = 0;
            std::memcpy(&bits, &bound, sizeof(bits));
            AppendLittleEndian(file, bits, 4);
        }
        for (u32 layer = 0; layer < kLightProbeFileLayers; ++layer)
        {
            AppendLittleEndian(file, 0, 4);
            file.append(kLightProbeRecordBytes, static_cast<char>(level));
        }
        return file;
    }

    static void AppendLittleEndian(std::string& bytes, u32 value, u32 count)
    {
        for (u32 i = 0; i < count; ++i)
            bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }

    testsupport::TempHome m_home;
};
