/*
 * Mounts real folders with the mods manager and checks what it keeps: the order of the mods, their
 * mount names and the lines of their item list file, and which mounts it refuses. The fixture
 * writes the folders beside a scratch common mount; the tests mount them and read the result back
 * through GetMountedMods. The manager is one global object, so it is cleared before and after each
 * test.
 */
#include "game/config/ScratchCommonMount.h"
#include "game/content/DravonModsManager.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace
{
class ModsManagerItemList : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GetDravonModsManager().Clear();
        m_common = std::make_unique<ScratchCommonMount>();
    }
    void TearDown() override
    {
        GetDravonModsManager().Clear();
        m_common.reset();
    }

    std::string ModFolder(const std::string& key) const
    {
        const std::string folder =
            std::filesystem::path(m_common->Folder()).parent_path().string() + "/mods/" + key;
        std::filesystem::create_directories(folder);
        return folder;
    }
    std::string ModWithList(const std::string& key, const std::string& list) const
    {
        const std::string folder = ModFolder(key);
        // Binary mode keeps "\r\n" as written on any platform, and the temporary stream closes the
        // file at the end of the statement, before the caller mounts the folder.
        std::ofstream(folder + "/common.dat_items.dat", std::ios::binary) << list;
        return folder;
    }

    static std::vector<std::string> ListedLines(const DravonMountedMod& mod)
    {
        std::vector<std::string> lines;
        for (const NameString& line : mod.m_itemFiles)
            lines.push_back(line.c_str());
        return lines;
    }

    std::unique_ptr<ScratchCommonMount> m_common;
};

using ItemListLines = std::vector<std::string>;
} // namespace

TEST_F(ModsManagerItemList, MountedModsKeepTheirOrderMountsAndListLines)
{
    EXPECT_TRUE(GetDravonModsManager().GetMountedMods().IsEmpty());
    // One byte past the limit and exactly at it: the first, 16385 bytes, is dropped with a log
    // line, the second is kept.
    const std::string tooLong(DravonModsManager::kMaxItemListLineLength + 1, 'x');
    const std::string exact(DravonModsManager::kMaxItemListLineLength, 'y');
    LogCapture log;
    ASSERT_TRUE(GetDravonModsManager().MountModFolder(
        "Alpha", ModWithList("Alpha", "a.item\r\n\nsub\\b.item\n" + tooLong + "\n" + exact + "\nlast").c_str()));
    ASSERT_TRUE(GetDravonModsManager().MountModFolder("Beta", ModFolder("Beta").c_str()));

    const DynarraySafe<DravonMountedMod>& mods = GetDravonModsManager().GetMountedMods();
    ASSERT_EQ(mods.Size(), 2);
    EXPECT_STREQ(mods[0].m_key.c_str(), "Alpha");
    EXPECT_STREQ(mods[0].m_mountName.c_str(), "mod_Alpha");
    // Six lines go in and five come out: the "\r" is stripped, the empty line stays as an entry,
    // and the last line needs no newline.
    EXPECT_EQ(ListedLines(mods[0]), (ItemListLines{"a.item", "", "sub\\b.item", exact, "last"}));
    EXPECT_EQ(log.Count("lists an item file line of 16385 bytes"), 1) << log.All();
    EXPECT_STREQ(mods[1].m_mountName.c_str(), "mod_Beta");
    EXPECT_TRUE(mods[1].m_itemFiles.IsEmpty());

    GetDravonModsManager().Clear();
    EXPECT_TRUE(GetDravonModsManager().GetMountedMods().IsEmpty());
}

TEST_F(ModsManagerItemList, UnfitKeysAndASecondMountOfAKeyAreRefused)
{
    const std::string folder = ModFolder("Gamma");
    ASSERT_TRUE(GetDravonModsManager().MountModFolder("Gamma", folder.c_str()));
    // The folder itself mounts, so each refusal here comes from the key; "Gamma" is well formed
    // and fails because it is mounted already.
    const std::vector<const char*> keys = {nullptr, "", "a/b", "..", "x:y", "with space", "Gamma"};
    for (const char* key : keys)
    {
        SCOPED_TRACE(key ? key : "(null)");
        LogCapture log;
        EXPECT_FALSE(GetDravonModsManager().MountModFolder(key, folder.c_str()));
        EXPECT_EQ(log.Lines().size(), 1u) << log.All();
    }
    EXPECT_FALSE(GetDravonModsManager().MountModFolder("Missing", (folder + "/nothing").c_str()));
    EXPECT_EQ(GetDravonModsManager().GetMountedMods().Size(), 1);
}
