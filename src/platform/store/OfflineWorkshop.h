#pragma once
#include "platform/store/StoreWorkshop.h"

#include <string>
#include <vector>

namespace platform
{
// The workshop of the offline store. Its items are the sub-folders of
// "<storage folder>/store/workshop/", each described by its "item.txt"
// (WorkshopItemText.h) and all installed; a picture "preview.jpg" beside it
// is the item's preview. A submission copies the staging folder's regular
// files into a new folder of the user's own (or over the user's item, for
// an update), writes its "item.txt" and is answered as accepted.
//
// Everything in the folder is outside input: a sub-folder is an item only
// when its name is 1 to 64 letters, digits, spaces, "-", "_" or "." (not
// leading: hidden folders and the workshop's own half-made ones are never
// items), when it and its "item.txt" are not links, and when the text is
// within its bound; at most kMaxItems items are listed. Refusals go to the
// log sink. Main thread only.
class OfflineWorkshop final : public StoreWorkshop
{
public:
    static constexpr u32 kMaxItems = 1024;
    static constexpr u32 kMaxFolderNameBytes = 64;
    // The game keeps an item's paths in records of 260 characters, in a
    // form that may be one character longer than the host's.
    static constexpr u32 kMaxPathBytes = 258;
    // A submission copies at most this many files, each at most this large;
    // a preview picture is copied up to kMaxPreviewBytes.
    static constexpr u32 kMaxSubmittedFiles = 64;
    static constexpr u64 kMaxSubmittedFileBytes = 1ull << 30;
    static constexpr u32 kMaxPreviewBytes = 1u << 20;
    static constexpr const char* kItemTextName = "item.txt";
    static constexpr const char* kPreviewName = "preview.jpg";

    // `storageFolder`: the offline store's folder (the user folder);
    // `agreementAccepted`: what every submission answers as its second value.
    OfflineWorkshop(const std::string& storageFolder, bool agreementAccepted);
    ~OfflineWorkshop() override = default;
    OfflineWorkshop(const OfflineWorkshop&) = delete;
    OfflineWorkshop& operator=(const OfflineWorkshop&) = delete;

    void SetListener(StoreWorkshopListener* listener) override;
    void SetLogSink(StoreWorkshopLogSink sink, void* context) override;
    void QueryItems() override;
    u32 GetItemCount() const override { return static_cast<u32>(m_items.size()); }
    const StoreWorkshopItem* GetItem(u32 index) const override;
    bool CanSubmit() const override;
    void SubmitNewItem(const StoreWorkshopSubmission& submission) override;
    void SubmitItemUpdate(u32 index, const StoreWorkshopSubmission& submission) override;
    void Unsubscribe(u32 index) override;
    const std::string& ItemRoot() const override { return m_root; }

    // The store's pump: delivers the queued callbacks, oldest first. True
    // when there was any (a callback may have queued more).
    bool DeliverPending();

private:
    enum class EventKind : u8
    {
        Queried,
        Installed,
        Removed,
        Updated,
        Submitted,
    };
    struct Event
    {
        EventKind kind = EventKind::Queried;
        u32 index = 0;
        bool success = false;
    };
    struct Item
    {
        StoreWorkshopItem record;
        std::string folderName;
        // Unsubscribed items stay removed whatever the folder holds.
        bool unsubscribed = false;
    };
    // What a scan found in one item folder.
    struct FoundItem
    {
        std::string folderName;
        StoreWorkshopItem record;
    };

    void Log(const std::string& line) const;
    void Queue(EventKind kind, u32 index = 0, bool success = false);
    std::vector<FoundItem> ScanFolder() const;
    bool ReadItemFolder(const std::string& folderName, StoreWorkshopItem& record) const;
    // Fills the half-made folder `target` with the submission's files, the
    // preview and "item.txt". False (logged) when a file could not be copied.
    bool FillItemFolder(const std::string& target, const StoreWorkshopSubmission& submission) const;
    bool EnsureRoot() const;
    // A folder name under the root taken by no item and no file.
    std::string NewFolderName() const;
    void SetRecord(Item& item, const std::string& folderName, const StoreWorkshopSubmission& submission);

    std::string m_root;
    bool m_agreementAccepted = true;
    bool m_queried = false;
    StoreWorkshopListener* m_listener = nullptr;
    StoreWorkshopLogSink m_logSink = nullptr;
    void* m_logContext = nullptr;
    std::vector<Item> m_items;
    std::vector<Event> m_pending;
    // Changes with the listener, so a delivery under way stops when its
    // listener was replaced.
    u32 m_listenerGeneration = 0;
};
} // namespace platform
