#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "platform/Types.h"

// The game's way to a workshop service, where players publish their
// characters and mods and subscribe to those of others. The custom content
// manager holds one helper for its whole life, hands it itself as the
// listener and starts it once (Init); the helper then tells it about items,
// always on the main thread. The game ships without a service connection:
// the manager is made with NullWorkshopHelper unless the menu state gives it
// the offline workshop (OfflineWorkshopHelper).

// One item of the helper's list. The fixed texts are zero-terminated.
struct WorkshopItem
{
    static constexpr u32 kPathCapacity = 260;
    static constexpr u32 kTitleCapacity = 128;
    static constexpr u32 kDescriptionCapacity = 8000;
    // The files of an item are on disk and can be read.
    static constexpr i32 kStateInstalled = 2;

    // For a fetched item, the folder that holds its files (a path the file
    // system resolves: the engine's physical form "//host/path" or a
    // logical one); for an upload, the staging folder whose contents are
    // published, in the physical form.
    char DirectoryPath[kPathCapacity] = {};
    // The physical path ("//host/path") of the item's preview picture; empty
    // when the upload has none.
    char PreviewPath[kPathCapacity] = {};
    char Title[kTitleCapacity] = {};
    char Description[kDescriptionCapacity] = {};
    // Compared as interned names with the custom content configuration's
    // WorkshopDwellerTag and WorkshopModTag.
    DynarraySafe<NameString> Tags;
    // The user's own item: only such items are offered for an update.
    u8 OwnedByUser = 0;
    // Cleared by the manager before every submission; the helper's own.
    u8 SubmitFlag = 0;
    // The visibility the upload panel chose; the helper's values.
    i32 Visibility = 0;
    // kStateInstalled: the files are on disk; anything else: not yet.
    i32 State = 0;
};

// What every workshop listener of the manager receives. Type: 0 the item
// list changed (queried), 1 an item became available, 2 the item list
// changed (updated), 3 a submission succeeded, 4 it failed, 5 the service
// wants its legal agreement accepted first.
struct WorkshopEvent
{
    static constexpr u32 kNoValue = 0xFFFF;

    u64 Reserved = 0;
    u64 Type = 0;
    u32 Value = kNoValue;
    u32 Value2 = kNoValue;
};

// One line of a listing made for a panel.
struct WorkshopItemEntry
{
    i32 ItemIndex = -1;
    bool Installed = false;
    const char* Title = nullptr;
    const char* Description = nullptr;
    // Never filled.
    void* Reserved = nullptr;
    u8 OwnedByUser = 0;
};

// What the helper tells its listener, on the main thread.
class IWorkshopListener
{
public:
    virtual ~IWorkshopListener() = default;
    virtual void LoadWorkshopDwellers() = 0;
    virtual void OnWorkshopItemsQueried() = 0;
    virtual void OnWorkshopItemInstalled(i32 itemIndex) = 0;
    virtual void OnWorkshopItemRemoved(i32 itemIndex) = 0;
    virtual void OnWorkshopItemsUpdated() = 0;
    virtual void OnWorkshopItemSubmitted(bool success, bool agreementAccepted) = 0;
};

class BaseWorkshopHelper
{
public:
    virtual ~BaseWorkshopHelper() = default;
    // Called once, right after SetListener.
    virtual void Start() = 0;
    // The item at `itemIndex`, or null.
    virtual WorkshopItem* GetItem(i32 itemIndex) = 0;
    // The item whose DirectoryPath and State describe its files on disk, or null.
    virtual WorkshopItem* GetItemContent(i32 itemIndex) = 0;
    // Indexes 0 to count - 1 are valid for GetItem, GetItemContent,
    // SubmitItemUpdate and Unsubscribe.
    virtual i32 GetItemCount() = 0;
    // A new empty item to fill for a first publication; not null once
    // CanUpload allowed the upload.
    virtual WorkshopItem* CreateItem() = 0;
    // Publishes the item of the last CreateItem; the answer comes later
    // through OnWorkshopItemSubmitted.
    virtual void SubmitNewItem() = 0;
    // Publishes the changed item at `itemIndex`; answered as SubmitNewItem.
    virtual void SubmitItemUpdate(i32 itemIndex) = 0;
    // False ends the upload before anything is touched. `record` is the
    // custom content about to be published (a workshop character or a mod).
    virtual bool CanUpload(const char* title, const char* description, const void* record) = 0;
    // The listener from now on (null: none).
    virtual void SetListener(IWorkshopListener* listener) = 0;
    // The player no longer wants the item at `itemIndex`.
    virtual void Unsubscribe(i32 itemIndex) = 0;
    // Whether the service can publish at all: the panels offer no upload
    // while it cannot. A helper that does not say is unavailable.
    virtual bool IsAvailable() { return false; }
};

// The inert helper: unavailable, no items, every upload refused. A
// submission that reaches it anyway is answered at once as failed, so that
// nothing waits for an answer that would never come.
class NullWorkshopHelper : public BaseWorkshopHelper
{
public:
    void Start() override {}
    WorkshopItem* GetItem(i32) override { return nullptr; }
    WorkshopItem* GetItemContent(i32) override { return nullptr; }
    i32 GetItemCount() override { return 0; }
    WorkshopItem* CreateItem() override { return nullptr; }
    void SubmitNewItem() override { AnswerFailed(); }
    void SubmitItemUpdate(i32) override { AnswerFailed(); }
    bool CanUpload(const char*, const char*, const void*) override { return false; }
    void SetListener(IWorkshopListener* listener) override { m_listener = listener; }
    void Unsubscribe(i32) override {}
    bool IsAvailable() override { return false; }

private:
    void AnswerFailed()
    {
        if (m_listener != nullptr)
            m_listener->OnWorkshopItemSubmitted(false, true);
    }

    IWorkshopListener* m_listener = nullptr;
};
