/*
 * Runs OfflineWorkshopHelper over a real OfflineStore whose user folder is a temporary home, and
 * compares what the helper tells its listener with the records it hands out. Tests write item
 * folders, start a helper and then call m_store.ProcessData(), because answers reach the listener
 * during that pump and not inside the request. ListenerRecorder keeps the callbacks as text, so
 * both their kind and their order are checked. The helper is built on the store's workshop, so it
 * has to be gone before the store shuts down. The last test covers which helper the menus choose
 * with and without a user folder.
 */
#include "game/content/OfflineWorkshopHelper.h"
#include "game/content/DravonCustomContentManager.h"
#include "game/flow/DravonGameStateMenu.h"
#include "online/StoreService.h"
#include "platform/store/OfflineStore.h"
#include "support/OfflineWorkshopFolders.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
using testsupport::MakeOfflineWorkshopItem;
using testsupport::OfflineWorkshopRoot;
using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;
namespace fs = std::filesystem;

// What the helper tells its listener, one line a call.
class ListenerRecorder final : public IWorkshopListener
{
public:
    void LoadWorkshopDwellers() override { calls.push_back("load dwellers"); }
    void OnWorkshopItemsQueried() override { calls.push_back("queried"); }
    void OnWorkshopItemInstalled(i32 index) override
    {
        calls.push_back("installed " + std::to_string(index));
    }
    void OnWorkshopItemRemoved(i32 index) override { calls.push_back("removed " + std::to_string(index)); }
    void OnWorkshopItemsUpdated() override { calls.push_back("updated"); }
    void OnWorkshopItemSubmitted(bool success, bool accepted) override
    {
        // The first digit is success and the second is acceptance of the agreement: "submitted 01"
        // is a failed upload by a user who has accepted.
        calls.push_back(std::string("submitted ") + (success ? "1" : "0") + (accepted ? "1" : "0"));
    }
    // Hands over the calls and leaves the list empty, so the next expectation sees just what came
    // after this one.
    std::vector<std::string> Take() { return std::exchange(calls, {}); }

    std::vector<std::string> calls;
};

class OfflineWorkshopHelperTest : public ::testing::Test
{
protected:
    // StartHelper dereferences Workshop(), so a store without one must stop here: a fatal failure
    // in SetUp keeps the test body from running.
    void SetUp() override
    {
        platform::StoreInitOptions options;
        options.storageFolder = m_home.Path();
        ASSERT_TRUE(m_store.Init(options));
        ASSERT_NE(m_store.Workshop(), nullptr);
    }
    void TearDown() override { m_store.Shutdown(); }

    std::string Root() const { return OfflineWorkshopRoot(m_home.Path()); }
    void MakeItem(const std::string& folder, const std::string& itemText)
    {
        MakeOfflineWorkshopItem(Root(), folder, itemText);
    }
    // A helper started as the manager starts it.
    std::unique_ptr<OfflineWorkshopHelper> StartHelper()
    {
        auto helper = std::make_unique<OfflineWorkshopHelper>(*m_store.Workshop());
        helper->SetListener(&m_listener);
        helper->Start();
        return helper;
    }

    testsupport::TempHome m_home;
    platform::OfflineStore m_store;
    ListenerRecorder m_listener;
};

TEST_F(OfflineWorkshopHelperTest, GivesTheStoreItemsAsGameRecordsAndTheQueryAsLoadingTheDwellers)
{
    MakeItem("orla", "title=Orla\ndescription=Cook\ntags=Dweller,Extra\nowned=1\n");
    // A title longer than the record can hold: of these 200 characters 127 are expected to
    // survive, and the item is still listed.
    MakeItem("other", "title=" + std::string(200, 'T') + "\n");
    auto helper = StartHelper();
    // Start alone must not call back; the two calls below come from the pump, dwellers first.
    EXPECT_TRUE(m_listener.calls.empty());
    m_store.ProcessData();
    EXPECT_EQ(m_listener.Take(), (std::vector<std::string>{"load dwellers", "queried"}));

    ASSERT_EQ(helper->GetItemCount(), 2);
    WorkshopItem* orla = helper->GetItemContent(0);
    ASSERT_NE(orla, nullptr);
    // The record's path is the store's folder with a slash put in front. Root() already ends in a
    // separator, so the folder name follows it directly.
    EXPECT_STREQ(orla->DirectoryPath, ("/" + Root() + "orla").c_str());
    EXPECT_STREQ(orla->Title, "Orla");
    EXPECT_STREQ(orla->Description, "Cook");
    ASSERT_EQ(orla->Tags.Size(), 2u);
    EXPECT_EQ(orla->Tags[0], NameString("Dweller")); // interned: compared by identity
    EXPECT_EQ(orla->OwnedByUser, 1);
    EXPECT_EQ(orla->State, WorkshopItem::kStateInstalled);
    EXPECT_EQ(std::strlen(helper->GetItem(1)->Title), 127u);
    // With two items the valid indexes are 0 and 1; one step outside on either side gives null
    // instead of a record.
    EXPECT_EQ(helper->GetItem(2), nullptr);
    EXPECT_EQ(helper->GetItem(-1), nullptr);

    // The manager's changes to a record stay until the store changes the item.
    std::strcpy(orla->Title, "Being edited");
    EXPECT_STREQ(helper->GetItem(0)->Title, "Being edited");
    helper->Unsubscribe(0);
    m_store.ProcessData();
    EXPECT_EQ(m_listener.Take(), (std::vector<std::string>{"removed 0"}));
    // After the removal the two getters differ: the content is gone, but the record itself can
    // still be reached at its old index.
    EXPECT_EQ(helper->GetItemContent(0), nullptr);
    ASSERT_NE(helper->GetItem(0), nullptr);
    // The removal refilled the record from the store, which overwrote the edited title. Two tags,
    // not four, show that the refill replaces the tag list and does not append to it.
    EXPECT_STREQ(helper->GetItem(0)->Title, "Orla");
    EXPECT_EQ(helper->GetItem(0)->Tags.Size(), 2u);

    // A deleted helper hears nothing more.
    helper.reset();
    m_store.Workshop()->QueryItems();
    m_store.ProcessData();
    EXPECT_TRUE(m_listener.calls.empty());
}

TEST_F(OfflineWorkshopHelperTest, PublishesTheRecordsTheManagerFills)
{
    auto helper = StartHelper();
    m_store.ProcessData();
    m_listener.Take();
    // A title is required, whether it is missing as null or as empty text; a null third argument
    // does not prevent an upload.
    EXPECT_FALSE(helper->CanUpload(nullptr, "d", nullptr));
    EXPECT_FALSE(helper->CanUpload("", "d", nullptr));
    ASSERT_TRUE(helper->CanUpload("Lamps", "d", nullptr));

    const std::string staging = m_home.Path() + "/staging";
    fs::create_directories(staging);
    ASSERT_TRUE(WriteFileBytes(staging + "/common.dat", "container"));
    WorkshopItem* item = helper->CreateItem();
    ASSERT_NE(item, nullptr);
    std::strcpy(item->DirectoryPath, staging.c_str());
    std::strcpy(item->Title, "Lamps");
    item->Tags.Add(NameString("Mod"));
    // Publishes the record that CreateItem handed out, with the path, title and tag written into
    // it above. The submission uses that record up, which is why the next call has nothing to
    // send.
    helper->SubmitNewItem();
    // Nothing made by CreateItem: the store answers a failure.
    helper->SubmitNewItem();
    // No item has index 4, so this is also answered as a failure through the listener.
    helper->SubmitItemUpdate(4);
    m_store.ProcessData();
    // Answers keep the order of the requests, and "updated" follows the successful one. The two
    // failures change no item and bring no "updated".
    EXPECT_EQ(m_listener.Take(),
              (std::vector<std::string>{"submitted 11", "updated", "submitted 01", "submitted 01"}));

    ASSERT_EQ(helper->GetItemCount(), 1);
    WorkshopItem* published = helper->GetItem(0);
    EXPECT_EQ(published->OwnedByUser, 1);
    EXPECT_EQ(published->Tags[0], NameString("Mod"));
    EXPECT_EQ(ReadFileBytes(std::string(published->DirectoryPath) + "/common.dat"), "container");

    // An update sends what the manager wrote into the item's record.
    std::strcpy(published->DirectoryPath, staging.c_str());
    std::strcpy(published->Title, "Lamps, second edition");
    helper->SubmitItemUpdate(0);
    m_store.ProcessData();
    EXPECT_EQ(m_listener.Take(), (std::vector<std::string>{"submitted 11", "updated"}));
    EXPECT_STREQ(helper->GetItem(0)->Title, "Lamps, second edition");
    EXPECT_STREQ(helper->GetItem(0)->DirectoryPath, ("/" + Root() + "1").c_str());
}

TEST(WorkshopHelperChoiceTest, TheMenusTakeTheStoreWorkshopOnlyWhenTheStoreKeepsAUserFolder)
{
    EXPECT_EQ(DravonGameStateMenu::MakeWorkshopHelper(), nullptr); // no store at all

    testsupport::TempHome home;
    // The store starts in both passes; what differs is the user folder, so the choice cannot rest
    // on whether a store exists.
    for (const bool withFolder : {false, true})
    {
        platform::OfflineStore store;
        platform::StoreInitOptions options;
        if (withFolder)
            options.storageFolder = home.Path();
        ASSERT_TRUE(InitStoreService(store, options));
        std::unique_ptr<BaseWorkshopHelper> helper = DravonGameStateMenu::MakeWorkshopHelper();
        EXPECT_EQ(dynamic_cast<OfflineWorkshopHelper*>(helper.get()) != nullptr, withFolder);
        // The manager makes the inert helper of none.
        DravonCustomContentManager manager(std::move(helper));
        EXPECT_EQ(dynamic_cast<NullWorkshopHelper*>(&manager.GetWorkshopHelper()) != nullptr, !withFolder);
        ShutdownStoreService();
    }
}
} // namespace
