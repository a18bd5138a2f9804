#pragma once
#include "ContainerPacker.h"
#include "filesystem/FileSystem.h"
#include "filesystem/reader/PhysicalFileReader.h"
#include "filesystem/stream/FileReader.h"
#include "game/content/DravonModsManager.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

// A temporary user folder mounted as "locals" with the file reader running,
// and the one mods manager emptied before and after (its workshop item root
// cleared). Containers are packed with the project's own packer, so mods
// really mount over the game's containers mounted here.
class ModsFolderFixture : public ::testing::Test
{
protected:
    using Files = std::map<std::string, std::string>;

    void SetUp() override
    {
        PhysicalFileReader::Get().Start();
        Manager().ClearMods();
        Manager().SetWorkshopItemRoot(nullptr);
        std::filesystem::create_directories(Locals());
        ASSERT_TRUE(FileSystem::Get().MountDirectory("locals", Locals().c_str()));
    }
    void TearDown() override
    {
        Manager().ClearMods();
        Manager().SetWorkshopItemRoot(nullptr);
        FileSystem::Get().UnmountAll();
        PhysicalFileReader::Get().Stop();
    }

    static DravonModsManager& Manager() { return GetDravonModsManager(); }

    std::string Locals() const { return m_home.Path() + "/locals"; }
    std::string ModsFolder() const { return Locals() + "/Mods"; }
    std::string ListPath() const { return ModsFolder() + "/Mods.list"; }

    void WriteList(const std::string& text) const
    {
        std::filesystem::create_directories(ModsFolder());
        ASSERT_TRUE(testsupport::WriteFileBytes(ListPath(), text));
    }
    std::string ReadList() const { return testsupport::ReadFileBytes(ListPath()); }

    // A local mod's file "<key>_<name>" in the Mods folder.
    void WriteModFile(const std::string& key, const std::string& name, const std::string& bytes) const
    {
        std::filesystem::create_directories(ModsFolder());
        ASSERT_TRUE(testsupport::WriteFileBytes(ModsFolder() + "/" + key + "_" + name, bytes));
    }

    // Packs `files` into the container `path` (a host path ending in
    // ".dat") with its ".idx".
    static void Pack(const std::string& path, const Files& files)
    {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        ContainerPacker packer;
        for (const auto& [name, bytes] : files)
            ASSERT_TRUE(packer.AddFile(name, bytes, ContainerPacker::Compression::Store)) << packer.LastError();
        ASSERT_TRUE(packer.Write(path)) << packer.LastError();
    }

    // The game's own container of a kind, mounted as the engine does.
    void MountGameContainer(const char* mountName, u32 kind, const Files& files) const
    {
        const std::string path = m_home.Path() + "/data/" + mountName + ".dat";
        Pack(path, files);
        ASSERT_TRUE(FileSystem::Get().MountContainer(mountName, path.c_str(), kind, 0x5BD1E995, 8));
    }

    // The text of a file through the file system; "(none)" when it does not
    // open.
    static std::string ReadMounted(const char* path)
    {
        FileReader reader;
        if (!reader.Open(path, nullptr, nullptr, 0))
            return "(none)";
        std::string text(reader.GetSize(), '\0');
        if (!text.empty() && !reader.Read(text.data(), static_cast<u32>(text.size())))
            return "(short)";
        return text;
    }

    static const DravonModEntry* ModWithKey(const char* key)
    {
        for (const DravonModEntry* mod : Manager().GetMods())
        {
            if (mod->m_key.Equals(key))
                return mod;
        }
        return nullptr;
    }

    testsupport::TempHome m_home;
};
