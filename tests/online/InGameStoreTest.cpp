/*
 * Checks the store's records and the catalogue file that fills them. One plain test covers
 * defaults and creation by class name; the catalogue test writes a store to a mounted temporary
 * folder, reads it back by name and asks for the pictures it refers to. The file system mounts and
 * log settings are process-wide, so the fixture replaces them before a test and undoes that
 * afterwards.
 */
#include "online/InGameStore.h"
#include "core/log/LogSettings.h"
#include "filesystem/FileSystem.h"
#include "reflection/ClassFactory.h"
#include "reflection/RTTIClass.h"
#include "support/ConsoleCapture.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
std::vector<std::string> Texts(const DynarraySafe<NameString>& names)
{
    std::vector<std::string> texts;
    for (const NameString& name : names)
    {
        texts.push_back(name.c_str());
    }
    return texts;
}

// A null file gives the item an empty picture name. The tests hand the item to a store's list and
// do not delete it themselves.
InGameStoreItem* MakeItem(const char* id, const char* file)
{
    InGameStoreItem* item = new InGameStoreItem();
    item->m_id.Set(id);
    item->m_image.m_file.Set(file);
    return item;
}

TEST(InGameStoreTest, RecordsStartWithTheirDefaultsAndOnlyItemsAreCreatedByName)
{
    InGameStore store;
    EXPECT_EQ(store.m_items.Size(), 0);
    DynarraySafe<NameString> files;
    // With no catalogue name there is nothing to read, and the list stays empty.
    ReportStoreResources(nullptr, files);
    EXPECT_EQ(files.Size(), 0);

    const InGameBackpackItem owned;
    EXPECT_TRUE(owned.m_enabled);
    EXPECT_EQ(owned.m_count, 0u);
    const InGameStoreItemImage image;
    EXPECT_EQ(image.m_color.w, 1.0f);
    EXPECT_EQ(GetRTTIClassOf<InGameStoreItemImage>()->GetRecordFlags() & RTTIClass::kFlagAttributeForm,
              RTTIClass::kFlagAttributeForm);

    RTTIPolyBaseClass* created = ClassFactory::Create("InGameStoreItem");
    ASSERT_NE(created, nullptr);
    EXPECT_STREQ(static_cast<InGameStoreItem*>(created)->GetClassName(), "InGameStoreItem");
    // The object is deleted through its base pointer, which relies on a virtual destructor.
    delete created;
    EXPECT_EQ(ClassFactory::Create("InGameStore"), nullptr);
}

class CatalogueTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(m_home.Path() + "/common");
        // Drops mounts left by earlier tests, so "common" can only resolve to this test's folder.
        FileSystem::Get().UnmountAll();
        ASSERT_TRUE(FileSystem::Get().MountDirectory("common", ("/" + m_home.Path() + "/common").c_str()));
        // Saved before the change: TearDown restores this copy, and the standalone settings differ
        // from it in one callback only.
        m_savedSettings = GetLogSettings();
        LogSettings standalone = m_savedSettings;
        standalone.isStandaloneBuild = [] { return true; };
        SetLogSettings(standalone);
    }
    void TearDown() override
    {
        SetLogSettings(m_savedSettings);
        FileSystem::Get().UnmountAll();
    }

    testsupport::TempHome m_home;
    // Initialised from m_home, so it must stay declared after it.
    testsupport::ConsoleCapture m_log{m_home.Path()};
    LogSettings m_savedSettings;
};

TEST_F(CatalogueTest, ReportsEachItemsPictureInItemOrder)
{
    {
        // The inner scope destroys the authored store before loading, so what is checked below can
        // come only from the file.
        InGameStore authored;
        authored.m_items.Add(MakeItem("cans", "shop/cans.tga"));
        authored.m_items.Add(nullptr);
        authored.m_items.Add(MakeItem("plain", nullptr)); // no picture: an empty name
        authored.m_items.Add(MakeItem("more cans", "shop/cans.tga"));
        authored.m_items[0]->m_price = 40;
        ASSERT_TRUE(authored.SolidSerializeToFile("catalogue", "bin", "common", 0));
    }
    const InGameStore loaded("catalogue");
    // The null entry is written and read as an entry, which keeps the later items at their
    // positions.
    ASSERT_EQ(loaded.m_items.Size(), 4);
    ASSERT_NE(loaded.m_items[0], nullptr);
    EXPECT_EQ(loaded.m_items[0]->m_price, 40u);
    EXPECT_STREQ(loaded.m_items[3]->m_id.c_str(), "more cans");

    DynarraySafe<NameString> files;
    ReportStoreResources("catalogue", files);
    // Four items give three names: the null item is skipped, the item without a picture adds an
    // empty name, and the repeated picture is not merged.
    EXPECT_EQ(Texts(files), (std::vector<std::string>{"shop/cans.tga", "", "shop/cans.tga"}));

    // A missing catalogue leaves the store empty.
    const InGameStore missing("missing");
    EXPECT_EQ(missing.m_items.Size(), 0);
    EXPECT_TRUE(m_log.Contains("In-game store catalogue missing could not be read"));
}
} // namespace
