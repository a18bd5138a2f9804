#pragma once
#include "platform/Types.h"

#include <string>
#include <vector>

// The store's workshop: items players publish and subscribe to (characters,
// mods). Every call and every listener callback happens on the main thread;
// callbacks are queued by the calls that cause them and run only inside the
// store's ProcessData.
namespace platform
{
// One item as the workshop knows it. Texts are 8-bit, without zero bytes.
struct StoreWorkshopItem
{
    // The physical folder that holds the item's files.
    std::string folder;
    // The physical path of its preview picture; empty when it has none.
    std::string previewPath;
    std::string title;
    std::string description;
    std::vector<std::string> tags;
    // The signed-in user's own item: only such items take an update.
    bool owned = false;
    // The files are on disk and can be read; false once the item was removed
    // or unsubscribed (its index stays taken, so others keep theirs).
    bool installed = false;
    // Changes whenever the workshop changes any field above, so a caller
    // that keeps a copy knows when to take it again.
    u32 revision = 0;
};

// What is published: the files of `stagingFolder` (its regular files, not
// its sub-folders) with the texts and the preview picture given.
struct StoreWorkshopSubmission
{
    std::string stagingFolder;
    std::string previewPath;
    std::string title;
    std::string description;
    std::vector<std::string> tags;
    i32 visibility = 0;
};

class StoreWorkshopListener
{
public:
    virtual ~StoreWorkshopListener() = default;
    // The item list was read: every item now listed is there.
    virtual void OnWorkshopItemsQueried() = 0;
    // An item that was not listed before arrived on disk.
    virtual void OnWorkshopItemInstalled(u32 index) = 0;
    // An item left the disk or was unsubscribed; GetItem still answers it.
    virtual void OnWorkshopItemRemoved(u32 index) = 0;
    // Items changed (a submission was stored).
    virtual void OnWorkshopItemsUpdated() = 0;
    // The answer to a submission; `agreementAccepted` false: the user has
    // still to accept the workshop's legal agreement.
    virtual void OnWorkshopItemSubmitted(bool success, bool agreementAccepted) = 0;
};

// Where the workshop reports what it refused (an item folder it skipped, a
// file it did not copy), as one line without a line feed. Called at once,
// not queued.
using StoreWorkshopLogSink = void (*)(void* context, const char* line);

class StoreWorkshop
{
public:
    virtual ~StoreWorkshop() = default;
    // The listener from now on (null: none). Callbacks queued for the
    // previous listener are dropped.
    virtual void SetListener(StoreWorkshopListener* listener) = 0;
    virtual void SetLogSink(StoreWorkshopLogSink sink, void* context) = 0;
    // Reads the item list again. Items keep their index for the store's
    // whole life; arrivals and departures since the last query are reported
    // (installed, removed), then the query itself.
    virtual void QueryItems() = 0;
    virtual u32 GetItemCount() const = 0;
    // Null for an index out of range.
    virtual const StoreWorkshopItem* GetItem(u32 index) const = 0;
    // Whether a submission can be stored at all.
    virtual bool CanSubmit() const = 0;
    // Publishes a new item of the user's; answered by OnWorkshopItemSubmitted.
    virtual void SubmitNewItem(const StoreWorkshopSubmission& submission) = 0;
    // Replaces the files and texts of the user's own item at `index`.
    virtual void SubmitItemUpdate(u32 index, const StoreWorkshopSubmission& submission) = 0;
    // The user no longer wants the item: it is removed for the rest of the
    // store's life.
    virtual void Unsubscribe(u32 index) = 0;
    // The physical folder under which every item folder lies (ends in "/").
    virtual const std::string& ItemRoot() const = 0;
};
} // namespace platform
