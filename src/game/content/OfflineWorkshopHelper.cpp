/*
 * Adapts the store's workshop to the records the game works with. Start connects the log sink and
 * listener and asks for the items; the store's answers then pass through the private callbacks to
 * the game's listener, if one is set. GetItem translates store records into cached game records,
 * which the caller may edit in place. The submit methods turn those edited records back into
 * submissions, so edits must be made on the pointers returned by GetItem or CreateItem.
 */
#include "game/content/OfflineWorkshopHelper.h"

#include "core/log/GameConsole.h"
#include "filesystem/path/PhysicalPath.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>

namespace OfflineWorkshopHelperFile
{
// Copies `text` into a fixed zero-terminated field, cut to fit.
template <size_t Capacity> void CopyText(char (&field)[Capacity], const std::string& text)
{
    // One byte is kept for the terminator: a field of 4 holds "abc" from "abcd". The rest is
    // zeroed so that no tail of a longer earlier text remains when a record is refilled.
    const size_t length = std::min(text.size(), Capacity - 1);
    std::memcpy(field, text.data(), length);
    std::memset(field + length, 0, Capacity - length);
}

template <size_t Capacity> std::string TextOf(const char (&field)[Capacity])
{
    // The length is bounded by the capacity because game code can write these fields directly and
    // may leave no terminator.
    return std::string(field, strnlen(field, Capacity));
}

void FillItem(WorkshopItem& item, const platform::StoreWorkshopItem& record)
{
    // The store speaks host paths; the game's own form cannot be taken for
    // a logical path on a mount.
    CopyText(item.DirectoryPath, ToEnginePhysicalPath(record.folder));
    CopyText(item.PreviewPath,
             record.previewPath.empty() ? std::string() : ToEnginePhysicalPath(record.previewPath));
    CopyText(item.Title, record.title);
    CopyText(item.Description, record.description);
    // The record may be a reused one, so old tags are dropped before the new ones are added.
    item.Tags.Clear();
    for (const std::string& tag : record.tags)
        item.Tags.Add(NameString(tag.c_str()));
    item.OwnedByUser = record.owned ? 1 : 0;
    item.SubmitFlag = 0;
    item.Visibility = 0;
    item.State = record.installed ? WorkshopItem::kStateInstalled : 0;
}
} // namespace OfflineWorkshopHelperFile

OfflineWorkshopHelper::OfflineWorkshopHelper(platform::StoreWorkshop& workshop) : m_workshop(workshop) {}

OfflineWorkshopHelper::~OfflineWorkshopHelper()
{
    // Detaches only what Start attached, so the store keeps no pointer to a destroyed helper, and
    // a helper that was never started does not clear someone else's listener.
    if (m_started)
    {
        m_workshop.SetListener(nullptr);
        m_workshop.SetLogSink(nullptr, nullptr);
    }
}

void OfflineWorkshopHelper::Start()
{
    m_started = true;
    // The sink and listener are in place before the query, so nothing it reports is missed.
    m_workshop.SetLogSink(&OfflineWorkshopHelper::LogStoreLine, this);
    m_workshop.SetListener(this);
    m_workshop.QueryItems();
}

void OfflineWorkshopHelper::LogStoreLine(void*, const char* line)
{
    GameConsole::PrintWarningMessage(kChannelGeneral, "[OfflineWorkshop] %s", line);
}

i32 OfflineWorkshopHelper::GetItemCount()
{
    // Capped at the largest i32, since a bigger count would turn negative in the cast.
    return static_cast<i32>(std::min<u32>(m_workshop.GetItemCount(), 0x7FFFFFFF));
}

WorkshopItem* OfflineWorkshopHelper::GetItem(i32 itemIndex)
{
    const platform::StoreWorkshopItem* record =
        itemIndex >= 0 ? m_workshop.GetItem(static_cast<u32>(itemIndex)) : nullptr;
    if (record == nullptr)
        return nullptr;
    const size_t index = static_cast<size_t>(itemIndex);
    // Slots are created on demand, so asking for item 7 first makes eight. Growing the vector
    // moves the slots but not the records they own, so pointers handed out earlier stay valid.
    if (m_items.size() <= index)
        m_items.resize(index + 1);
    Slot& slot = m_items[index];
    // While the revision is unchanged the record is left alone, which preserves the caller's
    // edits. A new revision overwrites them in the same object, so the pointer stays the same but
    // its contents change.
    if (!slot.item || slot.revision != record->revision)
    {
        if (!slot.item)
            slot.item.reset(new (std::nothrow) WorkshopItem());
        if (!slot.item)
            return nullptr;
        OfflineWorkshopHelperFile::FillItem(*slot.item, *record);
        // Stored only after the fill, so a failed allocation is tried again on the next call.
        slot.revision = record->revision;
    }
    return slot.item.get();
}

WorkshopItem* OfflineWorkshopHelper::GetItemContent(i32 itemIndex)
{
    WorkshopItem* item = GetItem(itemIndex);
    return item != nullptr && item->State == WorkshopItem::kStateInstalled ? item : nullptr;
}

WorkshopItem* OfflineWorkshopHelper::CreateItem()
{
    if (!m_workshop.CanSubmit())
        return nullptr;
    // Replaces any record not yet submitted; a pointer from an earlier call is dangling after
    // this.
    m_newItem.reset(new (std::nothrow) WorkshopItem());
    return m_newItem.get();
}

platform::StoreWorkshopSubmission OfflineWorkshopHelper::SubmissionOf(const WorkshopItem& item)
{
    using OfflineWorkshopHelperFile::TextOf;
    platform::StoreWorkshopSubmission submission;
    submission.stagingFolder = TextOf(item.DirectoryPath);
    submission.previewPath = TextOf(item.PreviewPath);
    submission.title = TextOf(item.Title);
    submission.description = TextOf(item.Description);
    for (const NameString& tag : item.Tags)
    {
        // Empty tags are left out of the submission.
        if (!tag.IsEmpty())
            submission.tags.push_back(tag.c_str());
    }
    submission.visibility = item.Visibility;
    return submission;
}

void OfflineWorkshopHelper::SubmitNewItem()
{
    // Without a record made by CreateItem the store refuses an empty
    // submission, and the answer says so.
    m_workshop.SubmitNewItem(m_newItem ? SubmissionOf(*m_newItem) : platform::StoreWorkshopSubmission());
    // The record ends with the submission, so the caller must not use the CreateItem pointer
    // afterwards, and a second submit without a new record sends an empty one.
    m_newItem.reset();
}

void OfflineWorkshopHelper::SubmitItemUpdate(i32 itemIndex)
{
    // Reads the cached slot directly instead of calling GetItem, which could refill the record and
    // lose the edits about to be sent. An index never fetched has no record and sends an empty
    // submission.
    const bool listed =
        itemIndex >= 0 && static_cast<size_t>(itemIndex) < m_items.size() && m_items[itemIndex].item;
    // The store answers an index it does not know with a failure.
    const u32 index = itemIndex >= 0 ? static_cast<u32>(itemIndex) : 0xFFFFFFFFu;
    m_workshop.SubmitItemUpdate(index, listed ? SubmissionOf(*m_items[itemIndex].item)
                                              : platform::StoreWorkshopSubmission());
}

bool OfflineWorkshopHelper::CanUpload(const char* title, const char*, const void*)
{
    // The description and record play no part in the answer.
    return title != nullptr && title[0] != '\0' && m_workshop.CanSubmit();
}

void OfflineWorkshopHelper::Unsubscribe(i32 itemIndex)
{
    // A negative index is dropped here, as the cast would make it a huge positive one.
    if (itemIndex >= 0)
        m_workshop.Unsubscribe(static_cast<u32>(itemIndex));
}

void OfflineWorkshopHelper::OnWorkshopItemsQueried()
{
    if (m_listener == nullptr)
        return;
    // Characters are loaded first, so they are already there when the listener hears of the new
    // list.
    m_listener->LoadWorkshopDwellers();
    m_listener->OnWorkshopItemsQueried();
}

void OfflineWorkshopHelper::OnWorkshopItemInstalled(u32 index)
{
    if (m_listener != nullptr)
        m_listener->OnWorkshopItemInstalled(static_cast<i32>(index));
}

void OfflineWorkshopHelper::OnWorkshopItemRemoved(u32 index)
{
    if (m_listener != nullptr)
        m_listener->OnWorkshopItemRemoved(static_cast<i32>(index));
}

void OfflineWorkshopHelper::OnWorkshopItemsUpdated()
{
    if (m_listener != nullptr)
        m_listener->OnWorkshopItemsUpdated();
}

void OfflineWorkshopHelper::OnWorkshopItemSubmitted(bool success, bool agreementAccepted)
{
    if (m_listener != nullptr)
        m_listener->OnWorkshopItemSubmitted(success, agreementAccepted);
}
