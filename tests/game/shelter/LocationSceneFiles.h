#pragma once
#include "DataBuild.h"
#include "filesystem/FileSystem.h"
#include "filesystem/reader/PhysicalFileReader.h"
#include "game/shelter/DravonLocationConfig.h"
#include "platform/Types.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// Scratch folders mounted as "common" and "scenes" while the object lives,
// where the configurations and the location records are read from. It
// starts the file reader and stops it again, and its end unmounts every
// mount.
class LocationSceneFiles
{
public:
    LocationSceneFiles()
    {
        PhysicalFileReader::Get().Start();
        for (const char* mount : {"common", DravonLocationConfig::kMount})
        {
            std::filesystem::create_directories(Folder(mount));
            m_mounted = FileSystem::Get().MountDirectory(mount, Folder(mount).c_str()) && m_mounted;
        }
    }
    ~LocationSceneFiles()
    {
        FileSystem::Get().UnmountAll();
        PhysicalFileReader::Get().Stop();
    }
    LocationSceneFiles(const LocationSceneFiles&) = delete;
    LocationSceneFiles& operator=(const LocationSceneFiles&) = delete;

    bool IsMounted() const { return m_mounted; }
    std::string Home() const { return m_home.Path(); }
    std::string Folder(const std::string& mount) const { return m_home.Path() + "/" + mount; }

    // `name` in the mount's folder (a host file).
    void Write(const std::string& mount, const std::string& name, const std::vector<u8>& bytes) const
    {
        std::ofstream out(Folder(mount) + "/" + name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // The marker that makes `scene` a location.
    void WriteMarker(const std::string& scene) const
    {
        const std::string text = "<LocationScene/>";
        Write(DravonLocationConfig::kMount, scene + ".xml", std::vector<u8>(text.begin(), text.end()));
    }
    // `record` as the scene's "bin" file.
    void WriteRecord(const std::string& scene, DravonLocationConfig& record) const
    {
        Write(DravonLocationConfig::kMount, scene + ".bin", RecordBytes(record));
    }

    // The solid file image of `record` (mode 0).
    static std::vector<u8> RecordBytes(DravonLocationConfig& record)
    {
        Dynarray<u8> image;
        EXPECT_TRUE(record.SolidSerializeToImage(image, 0));
        return std::vector<u8>(image.Data, image.Data + image.Size());
    }
    // An XML source converted as the data build converts it; a source that
    // does not convert fails the test.
    static std::vector<u8> Converted(const std::string& xml, const std::string& sourceName = "Test.bin.xml")
    {
        std::vector<u8> image;
        std::string error;
        EXPECT_TRUE(databuild::ConvertXMLSource(xml, sourceName, image, error)) << error;
        return image;
    }

private:
    testsupport::TempHome m_home;
    bool m_mounted = true;
};

// A scene version named `name` with the given generator and character set.
inline DravonLocationVersionDef LocationVersion(const char* name, const char* generator = "",
                                                const char* characterSet = "")
{
    DravonLocationVersionDef version;
    version.m_versionName.Set(name);
    version.m_lootGeneratorName.Set(generator);
    version.m_characterSetName.Set(characterSet);
    return version;
}

// A loaded record with these scene versions and additional versions, its
// AllVersions built as a read builds them.
inline DravonLocationConfig LoadedLocation(const char* scene, std::initializer_list<DravonLocationVersionDef> versions,
                                           std::initializer_list<DravonLocationVersionDef> additional = {})
{
    DravonLocationConfig config;
    config.m_sceneName.Set(scene);
    for (const DravonLocationVersionDef& version : versions)
        config.m_sceneVersions.Add(version);
    for (const DravonLocationVersionDef& version : additional)
        config.m_additionalSceneVersions.Add(version);
    config.OnPostDeserialize(0);
    config.m_loaded = true;
    return config;
}
