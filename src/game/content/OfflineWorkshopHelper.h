#pragma once
#include "game/content/BaseWorkshopHelper.h"
#include "platform/store/StoreWorkshop.h"

#include <memory>
#include <vector>

// The workshop helper over the store's workshop (in this program the offline
// store's item folders). It keeps a game record of each store item, taken
// again whenever the store changes the item, so the manager may fill the
// record of an item it updates until it submits. Paths reach the game in its
// physical form ("//host/path"). Store callbacks arrive in
// the store's ProcessData and go on to the manager: a query makes it load
// the workshop characters and then hear that the list changed. Main thread
// only; the workshop must outlive the helper.
class OfflineWorkshopHelper final : public BaseWorkshopHelper, private platform::StoreWorkshopListener
{
public:
    explicit OfflineWorkshopHelper(platform::StoreWorkshop& workshop);
    ~OfflineWorkshopHelper() override;
    OfflineWorkshopHelper(const OfflineWorkshopHelper&) = delete;
    OfflineWorkshopHelper& operator=(const OfflineWorkshopHelper&) = delete;

    // Takes the store's callbacks from now on and queries the item list.
    void Start() override;
    WorkshopItem* GetItem(i32 itemIndex) override;
    // Null for an item whose files are no longer on disk.
    WorkshopItem* GetItemContent(i32 itemIndex) override;
    i32 GetItemCount() override;
    WorkshopItem* CreateItem() override;
    void SubmitNewItem() override;
    void SubmitItemUpdate(i32 itemIndex) override;
    // True when the store can take a submission and the title is not empty.
    bool CanUpload(const char* title, const char* description, const void* record) override;
    void SetListener(IWorkshopListener* listener) override { m_listener = listener; }
    void Unsubscribe(i32 itemIndex) override;
    // The offline workshop always takes submissions.
    bool IsAvailable() override { return true; }

private:
    // platform::StoreWorkshopListener
    void OnWorkshopItemsQueried() override;
    void OnWorkshopItemInstalled(u32 index) override;
    void OnWorkshopItemRemoved(u32 index) override;
    void OnWorkshopItemsUpdated() override;
    void OnWorkshopItemSubmitted(bool success, bool agreementAccepted) override;

    static void LogStoreLine(void* context, const char* line);
    static platform::StoreWorkshopSubmission SubmissionOf(const WorkshopItem& item);

    struct Slot
    {
        std::unique_ptr<WorkshopItem> item;
        u32 revision = 0;
    };

    platform::StoreWorkshop& m_workshop;
    IWorkshopListener* m_listener = nullptr;
    bool m_started = false;
    std::vector<Slot> m_items;
    // The record of the last CreateItem, until the next.
    std::unique_ptr<WorkshopItem> m_newItem;
};
