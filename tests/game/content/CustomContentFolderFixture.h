#pragma once
#include "filesystem/FileSystem.h"
#include "game/content/DravonCustomContentBase.h"
#include "game/content/DravonCustomContentConfig.h"
#include "game/content/DravonCustomContentFile.h"
#include "resources/ResourceManager.h"
#include "support/LogCapture.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

// Real folders for the custom content manager: a temporary home with the
// user mount "locals" and the program folder "programDir" mounted, the
// custom content configuration's folder names set to "locals",
// "CustomContent" and "Portraits" (given back afterwards), and the resource
// manager's worker running, so that stores go through the real job.
class CustomContentFolderFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char* mount : {"locals", "programDir"})
        {
            std::filesystem::create_directories(m_home.Path() + "/" + mount);
            ASSERT_TRUE(FileSystem::Get().MountDirectory(mount, (m_home.Path() + "/" + mount).c_str()));
        }
        DravonCustomContentConfig& config = GetDravonCustomContentConfig();
        m_savedExtraPath = config.m_contentExtraPath;
        m_savedContentDirectory = config.m_contentDirectory;
        m_savedPortraitsDirectory = config.m_portraitsDirectory;
        SetFolderNames("locals", "CustomContent", "Portraits");
        ASSERT_TRUE(ResourceManager::Get().Init(false));
    }

    void TearDown() override
    {
        ResourceManager::Get().Flush();
        ResourceManager::Get().Close();
        DravonCustomContentConfig& config = GetDravonCustomContentConfig();
        config.m_contentExtraPath = m_savedExtraPath;
        config.m_contentDirectory = m_savedContentDirectory;
        config.m_portraitsDirectory = m_savedPortraitsDirectory;
        FileSystem::Get().UnmountAll();
    }

    static void SetFolderNames(const char* extraPath, const char* contentDirectory,
                               const char* portraitsDirectory)
    {
        DravonCustomContentConfig& config = GetDravonCustomContentConfig();
        config.m_contentExtraPath.Set(extraPath);
        config.m_contentDirectory.Set(contentDirectory);
        config.m_portraitsDirectory.Set(portraitsDirectory);
    }

    // Waits until the worker wrote what was stored so far.
    static void WaitForStores() { ResourceManager::Get().Flush(); }

    std::string Content() const { return m_home.Path() + "/locals/CustomContent"; }
    std::string Portraits() const { return m_home.Path() + "/locals/Portraits"; }
    std::string BuiltInPacks() const { return m_home.Path() + "/programDir/CustomContent"; }

    testsupport::TempHome m_home;

private:
    NameString m_savedExtraPath;
    NameString m_savedContentDirectory;
    NameString m_savedPortraitsDirectory;
};

// Sets a record's wide name from UTF-16 text (terminator included).
inline void SetContentName(DravonCustomContentBase& record, const std::u16string& name)
{
    record.m_name.Clear();
    for (char16_t unit : name)
        record.m_name.Add(static_cast<u16>(unit));
    record.m_name.Add(0);
}

inline std::u16string ContentNameOf(const DravonCustomContentBase& record)
{
    std::u16string name;
    for (u16 unit : record.m_name)
    {
        if (unit == 0)
            break;
        name.push_back(static_cast<char16_t>(unit));
    }
    return name;
}

// The bytes of a record file: tag, format word, payload, and a CRC that is
// the payload's unless `crc` says otherwise.
inline std::string RecordFileBytes(u32 tag, const std::string& payload, const u32* crc = nullptr)
{
    auto put = [](std::string& out, u32 value)
    {
        for (int shift = 0; shift < 32; shift += 8)
            out.push_back(static_cast<char>((value >> shift) & 0xFF));
    };
    std::string file;
    put(file, tag);
    put(file, kCustomContentFormatWord);
    file += payload;
    put(file, crc != nullptr ? *crc
                             : ComputeCustomContentCrc(reinterpret_cast<const u8*>(payload.data()),
                                                       static_cast<u32>(payload.size())));
    return file;
}

inline std::string EncodedRecord(const DravonCustomContentBase& record)
{
    Dynarray<u8> file;
    if (!EncodeCustomContentFile(record, file))
        return std::string();
    return std::string(reinterpret_cast<const char*>(file.Data), static_cast<size_t>(file.Size()));
}
