/*
 * Checks how a load folds the item files listed by mods into the item configuration: what they
 * replace or append, what is skipped and what is logged. The fixture writes a base file with Water
 * and Bandage into a scratch mount and puts a user folder beside it. A test that uses mods writes
 * its item files, calls MountMod to list them and have the mods manager read the list, then loads
 * a fresh configuration. The manager is shared between tests, so it is cleared before and after
 * each one.
 */
#include "ModItemFileBytes.h"
#include "game/config/ScratchCommonMount.h"
#include "filesystem/FileSystem.h"
#include "game/content/DravonModsManager.h"
#include "game/items/DravonItemConfig.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace ItemConfigModFilesTest
{
// The load looks a mod's item up by name before it appends it, so the count of this line tells how
// often Rope was new.
constexpr const char* kNotFoundRope = "Equipment element with name: Rope not found :<";
constexpr const char* kRefused = "which is not inside \"common\": refused";

// "ItemConfig.bin" written by the configuration itself into a scratch
// "common" mount, where the mods' item files are found too, and a user
// folder "locals" whose mods list the mods manager reads.
class ModItemFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GetDravonModsManager().ClearMods();
        // Home and Locals are worked out from this mount's folder, so it has to exist before
        // either is used.
        m_common = std::make_unique<ScratchCommonMount>();
        ASSERT_TRUE(m_common->IsMounted());
        std::filesystem::create_directories(Locals() + "/Mods");
        ASSERT_TRUE(FileSystem::Get().MountDirectory("locals", Locals().c_str()));
        // A separate object writes the base file, so a test's own configuration starts empty and
        // gets Water and Bandage only by loading.
        DravonItemConfig shipped;
        shipped.GetEntries().Add(ItemDefinition("Water", 1.0f));
        shipped.GetEntries().Add(ItemDefinition("Bandage", 2.0f));
        ASSERT_TRUE(shipped.SolidSerializeToFile("ItemConfig", DravonConfigBase::kExtension,
                                                 DravonConfigBase::kMount, 0));
    }
    void TearDown() override
    {
        // The manager outlives the fixture, so it drops its mods before the folder they were read
        // from goes away.
        GetDravonModsManager().ClearMods();
        m_common.reset();
    }

    // The parent of the "common" folder. A file placed here lies outside the mount, which the test
    // of refused paths relies on.
    std::string Home() const { return std::filesystem::path(m_common->Folder()).parent_path().string(); }
    std::string Locals() const { return Home() + "/locals"; }

    // Creates missing parent folders and writes in binary mode, so the line endings and checksums
    // a test chose reach the disk unchanged.
    static void WriteHostFile(const std::string& path, const std::vector<u8>& bytes)
    {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // A file inside "common", where the mods' containers put their files.
    void WriteCommonFile(const std::string& path, const std::vector<u8>& bytes) const
    {
        WriteHostFile(m_common->Folder() + "/" + path, bytes);
    }
    // Lists the local mod `key` (enabled) after the mods listed so far, with
    // `list` as its "common.dat_items.dat", and reads the mods again.
    void MountMod(const std::string& key, const std::string& list)
    {
        // The key goes in front of the list's name: Wells gives Mods/Wells_common.dat_items.dat.
        WriteHostFile(Locals() + "/Mods/" + key + "_common.dat_items.dat", std::vector<u8>(list.begin(), list.end()));
        // The whole list is written again on each call, so after First and then Second it holds
        // two lines in that order, and the order decides whose file wins.
        m_listed += key + "|" + key + "|Items|enabled|local\n";
        WriteHostFile(Locals() + "/Mods/Mods.list", std::vector<u8>(m_listed.begin(), m_listed.end()));
        // Comes after both files are written, since this is the call that reads them.
        GetDravonModsManager().InitMods();
    }
    // Forgets the mods and their item files.
    void ForgetMods()
    {
        GetDravonModsManager().ClearMods();
        // Without this the next MountMod would list the earlier mods again along with the new one.
        m_listed.clear();
    }

    static std::vector<std::string> EntryNames(const DravonItemConfig& config)
    {
        std::vector<std::string> names;
        for (const DravonItemElementConfig& definition : config.GetEntries())
            names.push_back(definition.m_name.c_str());
        return names;
    }

    std::unique_ptr<ScratchCommonMount> m_common;
    // Text of Mods.list, with one line for each MountMod since the last ForgetMods.
    std::string m_listed;
};

using ItemNameList = std::vector<std::string>;

TEST_F(ModItemFiles, AFileReplacesItsItemInPlaceAndANewItemIsAppendedWithOneNotFoundLine)
{
    DravonItemElementConfig water = ItemDefinition("Water", 9.0f);
    water.m_tags.Add(NameString("Drink"));
    WriteCommonFile("items/water.item", ItemFile(ItemPayload(water)));
    WriteCommonFile("items/rope.item", ItemFileOf("Rope", 3.0f));
    MountMod("Wells", "items/water.item\nitems/rope.item\n");

    DravonItemConfig config;
    LogCapture log;
    EXPECT_TRUE(config.Load());
    ASSERT_EQ(EntryNames(config), (ItemNameList{"Water", "Bandage", "Rope"}));
    // The base file gave Water 1, so 9 at index 0 shows that the mod's definition took over the
    // old place.
    EXPECT_FLOAT_EQ(config.GetEntries()[0].m_value, 9.0f);
    EXPECT_TRUE(config.GetEntries()[0].HasTag(NameString("Drink")));
    EXPECT_FLOAT_EQ(config.GetEntries()[2].m_value, 3.0f);
    EXPECT_EQ(log.Count(kNotFoundRope), 1) << log.All();
    EXPECT_FALSE(log.Contains("Water not found")) << log.All();
}

TEST_F(ModItemFiles, TheLaterFileOfAnItemWinsAcrossModsAndWithinOne)
{
    WriteCommonFile("first/water.item", ItemFileOf("Water", 5.0f));
    WriteCommonFile("first/rope.item", ItemFileOf("Rope", 1.0f));
    WriteCommonFile("first/rope2.item", ItemFileOf("Rope", 2.0f));
    WriteCommonFile("second/water.item", ItemFileOf("Water", 7.0f));
    MountMod("First", "first/water.item\nfirst/rope.item\nfirst/rope2.item\n");
    MountMod("Second", "second/water.item\nfirst/rope.item\n");

    DravonItemConfig config;
    LogCapture log;
    config.Load();
    ASSERT_EQ(EntryNames(config), (ItemNameList{"Water", "Bandage", "Rope"}));
    // Water goes from 1 in the base file to 5 from First and 7 from Second.
    EXPECT_FLOAT_EQ(config.GetEntries()[0].m_value, 7.0f);
    // Second lists first/rope.item again, yet Rope stays at the 2 of rope2.item: a path that is
    // already listed is not applied again, which would have brought back the 1.
    EXPECT_FLOAT_EQ(config.GetEntries()[2].m_value, 2.0f);
    EXPECT_EQ(log.Count(kNotFoundRope), 1) << log.All();
}

TEST_F(ModItemFiles, TheLoadEndsWithThePostReadStepAgain)
{
    // Definitions marked as heritage items belong to the heritage
    // configuration, whose hand-over at the end of every read drops them: a
    // mod's marked definition is gone once the load is over.
    DravonItemElementConfig keepsake = ItemDefinition("Keepsake");
    keepsake.m_isHeritageItem = true;
    WriteCommonFile("keepsake.item", ItemFile(ItemPayload(keepsake)));
    WriteCommonFile("rope.item", ItemFileOf("Rope"));
    MountMod("Heirlooms", "keepsake.item\nrope.item\n");

    DravonItemConfig config;
    config.Load();
    EXPECT_EQ(EntryNames(config), (ItemNameList{"Water", "Bandage", "Rope"}));
}

TEST_F(ModItemFiles, WithoutModsOnlyTheConfigurationFileIsRead)
{
    DravonItemConfig config;
    LogCapture log;
    EXPECT_TRUE(config.Load());
    EXPECT_EQ(EntryNames(config), (ItemNameList{"Water", "Bandage"}));
    EXPECT_FALSE(log.Contains("DravonItemConfig::Load()")) << log.All();
}

TEST_F(ModItemFiles, PathsAreFoundInsideCommonWithEitherSeparatorAndLineEnding)
{
    WriteCommonFile("items/water.item", ItemFileOf("Water", 4.0f));
    WriteCommonFile("sub/dir/rope.item", ItemFileOf("Rope"));
    // A file no container brought is skipped without a word.
    MountMod("Kit", "items\\water.item\r\nsub/dir/rope.item\r\nmissing.item");

    DravonItemConfig config;
    config.Load();
    // Each line has to lose its carriage return and turn backslashes into slashes before it names
    // a file. The last line has no line ending and its file is missing, which must not disturb the
    // two before it.
    ASSERT_EQ(EntryNames(config), (ItemNameList{"Water", "Bandage", "Rope"}));
    EXPECT_FLOAT_EQ(config.GetEntries()[0].m_value, 4.0f);
}

TEST_F(ModItemFiles, DamagedFilesAreSkippedWithOneLineAndTheNextFileStillLoads)
{
    const std::vector<u8> payload = ItemPayload(ItemDefinition("Lamp", 6.0f));
    const u32 size = static_cast<u32>(payload.size());
    const u32 crc = BitwiseItemFileCrc(payload);
    // An item file is a four byte size, a four byte checksum and the payload, so the cuts at 2 and
    // 6 bytes below fall inside the size and inside the checksum.
    const std::vector<u8> whole = ItemFile(payload);
    // The files made from this payload and the longer one carry a size and checksum that match
    // them, so the fault only shows when the definition is read.
    std::vector<u8> shortPayload(payload.begin(), payload.end() - 4);
    std::vector<u8> longPayload = payload;
    longPayload.insert(longPayload.end(), {1, 2, 3, 4});
    // One byte more than the largest payload the reader takes.
    std::vector<u8> beyondLimit(DravonItemConfig::kMaxExtraItemPayloadSize + 1, 0);

    struct Case
    {
        const char* what;
        std::vector<u8> file;
        const char* line; // the one line logged; null: skipped silently
    };
    const std::vector<Case> cases = {
        {"a checksum that does not match", ItemFile(payload, size, crc ^ 1u),
         "DravonItemConfig::Load(): SolidDeserializeFromFileReader - CRC check error!!!"},
        {"a file cut inside the size", {whole.begin(), whole.begin() + 2}, "no item size"},
        {"a file cut inside the checksum", {whole.begin(), whole.begin() + 6}, "no item checksum"},
        {"a payload cut short", {whole.begin(), whole.end() - 3}, "more than the"},
        {"a size far larger than the file", ItemFile(payload, 0xFFFFFFFFu, crc), "more than the"},
        {"a size above the limit", ItemFile(beyondLimit), "above the limit"},
        {"a payload that ends inside the definition", ItemFile(shortPayload), "does not read whole"},
        {"bytes after the definition", ItemFile(longPayload), "does not read whole"},
        {"an empty payload", ItemFile({}, 0, 0), nullptr},
        {"no file at all", {}, nullptr},
    };
    int index = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Files of earlier cases stay on the mount, so each case gets a folder and mod key of its
        // own.
        const std::string key = "Damaged" + std::to_string(index++);
        // An empty vector means that the path is listed but no file is written for it.
        if (!c.file.empty())
            WriteCommonFile(key + "/bad.item", c.file);
        WriteCommonFile(key + "/rope.item", ItemFileOf("Rope"));
        ForgetMods();
        MountMod(key, key + "/bad.item\n" + key + "/rope.item\n");

        DravonItemConfig config;
        LogCapture log;
        config.Load();
        // Rope is listed after the bad file, so finding it shows that the load went on. Lamp, the
        // item in the damaged payload, must not appear.
        EXPECT_EQ(EntryNames(config), (ItemNameList{"Water", "Bandage", "Rope"}));
        int lines = 0;
        // Only lines with the loader's prefix count, because appending Rope logs a not found line
        // of its own.
        for (const LogCapture::Line& logged : log.Lines())
            lines += logged.text.find("DravonItemConfig::Load()") != std::string::npos ? 1 : 0;
        if (c.line != nullptr)
        {
            EXPECT_EQ(log.Count(c.line), 1) << log.All();
            EXPECT_EQ(lines, 1) << log.All();
        }
        else
        {
            EXPECT_EQ(lines, 0) << log.All();
        }
    }
}

TEST_F(ModItemFiles, PathsThatCouldLeaveCommonAreRefusedWithOneWarning)
{
    // A real item file waits wherever each refused path would lead.
    WriteHostFile(Home() + "/escape.item", ItemFileOf("Escape"));
    WriteCommonFile("items/escape.item", ItemFileOf("Escape"));
    const std::string hostPath = Home() + "/escape.item";
    // Refusal goes by the form of the path, not by where it ends: "items//escape.item" would reach
    // the file written above and "items/.." stays within the mount, yet both are turned away.
    const std::vector<std::string> lines = {
        "../escape.item",
        "items/../../escape.item",
        "..\\escape.item",
        "items/..",
        hostPath,
        "/" + hostPath,
        "\\escape.item",
        "C:/escape.item",
        "C:escape.item",
        "common:escape.item",
        "items//escape.item",
        "items/",
    };
    for (const std::string& line : lines)
    {
        SCOPED_TRACE("\"" + line + "\"");
        ForgetMods();
        // Capture starts before the mods are read, so a refusal logged then or during the load is
        // counted, and the two together must give one.
        LogCapture log;
        MountMod("Escape", line + "\n");
        DravonItemConfig config;
        config.Load();
        EXPECT_EQ(EntryNames(config), (ItemNameList{"Water", "Bandage"}));
        EXPECT_EQ(log.Count(kRefused), 1) << log.All();
        // The warning quotes the path as the mod listed it, backslashes included.
        EXPECT_EQ(log.Count("\"" + line + "\""), 1) << log.All();
        // The path is turned away before the file system gets to see it and log a refusal itself.
        EXPECT_FALSE(log.Contains("FileSystem: refusing")) << log.All();
    }
}

TEST_F(ModItemFiles, TheExtraFileReaderAnswersWhetherItAppliedAndKeepsToItsMount)
{
    WriteCommonFile("rope.item", ItemFileOf("Rope"));
    // Nothing is loaded into this one, so the Rope found at the end comes from the first reader
    // call alone.
    DravonItemConfig config;
    LogCapture log;
    EXPECT_TRUE(config.ReadExtraItemFile("common", "rope.item"));
    EXPECT_FALSE(config.ReadExtraItemFile("common", "missing.item"));
    // This leads back to the file just read, but climbing out of the mount is refused even when
    // the path returns to it.
    EXPECT_FALSE(config.ReadExtraItemFile("common", "../common/rope.item"));
    EXPECT_EQ(log.Count("DravonItemConfig::Load(): the item file \"../common/rope.item\" is not inside \"common\": "
                        "refused"),
              1)
        << log.All();
    EXPECT_EQ(EntryNames(config), (ItemNameList{"Rope"}));
}
} // namespace ItemConfigModFilesTest
