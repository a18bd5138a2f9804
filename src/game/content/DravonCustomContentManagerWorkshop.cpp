// The custom content manager's side of the workshop: what the helper tells
// it, the events its panels hear and the listings made for them. Fetched
// items are read in DravonCustomContentManagerWorkshopItems.cpp, uploads
// staged in DravonCustomContentManagerUploads.cpp.

#include "game/content/DravonCustomContentManager.h"

#include "game/content/DravonCustomContentConfig.h"
#include "game/content/DravonCustomContentWorkshopDweller.h"
#include "game/content/DravonModsManager.h"
#include "game/content/WorkshopStagingFolder.h"
#include "script/sandbox/ScriptFileAccess.h"

namespace CustomContentWorkshop
{
// Event types: see WorkshopEvent.
constexpr u64 kEventItemsQueried = 0;
constexpr u64 kEventItemInstalled = 1;
constexpr u64 kEventItemsUpdated = 2;
constexpr u64 kEventSubmitted = 3;
constexpr u64 kEventSubmitFailed = 4;
constexpr u64 kEventAgreementNeeded = 5;

// Whether the item carries `tag`; an unset tag (the configuration names
// none) marks no item.
bool HasTag(const WorkshopItem& item, const NameString& tag)
{
    // Without this early answer, an item carrying an empty tag would match a configuration that
    // names none.
    if (tag.IsEmpty())
        return false;
    for (const NameString& itemTag : item.Tags)
    {
        if (itemTag == tag)
            return true;
    }
    return false;
}

// An empty filter takes every item; otherwise any filter tag must be one of
// the item's.
bool MatchesFilter(const WorkshopItem& item, const DynarraySafe<NameString>& filterTags)
{
    // With the filter [A, B] and an item tagged [B, C], A finds nothing and B matches, so the item
    // is taken. An item tagged only [C] is left out.
    if (filterTags.IsEmpty())
        return true;
    for (const NameString& tag : filterTags)
    {
        if (HasTag(item, tag))
            return true;
    }
    return false;
}
} // namespace CustomContentWorkshop

void DravonCustomContentManager::PrepareWorkshopFolders()
{
    const CustomContentFolders& folders = GetFolders();
    // Scripts (mods' among them) never change the player's records, their
    // portraits or what an upload publishes.
    if (folders.HasContent())
        ProtectFromScripts(folders.content);
    if (folders.HasPortraits())
        ProtectFromScripts(folders.portraits);
    // Clearing the flag makes the next call resolve the path again from the current configuration
    // instead of returning the one kept from before.
    m_workshopStagingResolved = false;
    GetWorkshopStagingFolder();
}

// Resolves the path on first use and then hands out the same member buffer. The text may be empty,
// which callers have to check, and it can change when PrepareWorkshopFolders has the path resolved
// again.
const char* DravonCustomContentManager::GetWorkshopStagingFolder()
{
    if (!m_workshopStagingResolved)
    {
        ResolveWorkshopStagingFolder(GetDravonCustomContentConfig(), m_workshopStagingFolder);
        // Set whatever the outcome, so an empty result is kept too and not tried again on each
        // call.
        m_workshopStagingResolved = true;
    }
    return m_workshopStagingFolder;
}

// The context alone identifies a listener: a second call with the same context is ignored even if
// it brings another callback, and the first one stays. A null callback is refused here because
// SendWorkshopEvent calls each entry without checking it.
void DravonCustomContentManager::AddWorkshopListener(void* context, WorkshopEventCallback callback)
{
    if (callback == nullptr)
        return;
    for (const WorkshopListener& listener : m_workshopListeners)
    {
        if (listener.Context == context)
            return;
    }
    WorkshopListener listener;
    listener.Context = context;
    listener.Callback = callback;
    m_workshopListeners.Add(listener);
}

void DravonCustomContentManager::SendWorkshopEvent(u64 type, u32 value)
{
    WorkshopEvent event;
    event.Type = type;
    event.Value = value;
    // A panel may add another listener while it hears the event: the list
    // is walked by index so that its growth cannot leave the walk behind.
    for (i32 i = 0; i < m_workshopListeners.Size(); ++i)
    {
        // A copy, not a reference: a callback that adds a listener can make the array move its
        // storage while this entry is still in use. The size is read again on each pass, so a
        // listener added during the walk hears this same event.
        const WorkshopListener listener = m_workshopListeners[i];
        listener.Callback(listener.Context, event);
    }
}

void DravonCustomContentManager::OnWorkshopItemsQueried()
{
    SendWorkshopEvent(CustomContentWorkshop::kEventItemsQueried, WorkshopEvent::kNoValue);
}

void DravonCustomContentManager::OnWorkshopItemsUpdated()
{
    SendWorkshopEvent(CustomContentWorkshop::kEventItemsUpdated, WorkshopEvent::kNoValue);
}

// Also called by the upload methods with (false, true) when an upload stops before it is handed to
// the helper, so listeners get kEventSubmitFailed with value 0.
void DravonCustomContentManager::OnWorkshopItemSubmitted(bool success, bool agreementAccepted)
{
    using namespace CustomContentWorkshop;
    // A missing agreement outranks the result: (true, false) gives kEventAgreementNeeded, though
    // the value sent is still 1.
    const u64 type = !agreementAccepted ? kEventAgreementNeeded
                     : success          ? kEventSubmitted
                                        : kEventSubmitFailed;
    // The answer is stored before the event goes out, so a listener that reads it during its
    // callback finds this submission's answer and not the previous one.
    m_lastSubmissionAnswer = WorkshopEvent();
    m_lastSubmissionAnswer.Type = type;
    m_lastSubmissionAnswer.Value = success ? 1u : 0u;
    SendWorkshopEvent(type, success ? 1u : 0u);
}

// The event goes out even when the item is unknown or has neither tag. It is sent last, so
// listeners find the character or mod lists already brought up to date.
void DravonCustomContentManager::OnWorkshopItemInstalled(i32 itemIndex)
{
    using namespace CustomContentWorkshop;
    const DravonCustomContentConfig& config = GetDravonCustomContentConfig();
    if (const WorkshopItem* item = m_workshopHelper ? m_workshopHelper->GetItem(itemIndex) : nullptr)
    {
        // The character tag is tested first, so an item carrying both tags is handled only as a
        // character.
        if (HasTag(*item, config.m_workshopDwellerTag))
        {
            DravonCustomContentWorkshopDweller package;
            if (GetCustomWorkshopDweller(itemIndex, package))
                LoadWorkshopDweller(package);
        }
        else if (HasTag(*item, config.m_workshopModTag))
        {
            GetDravonModsManager().AddOrUpdateWorkshopMod(*item);
        }
    }
    SendWorkshopEvent(kEventItemInstalled, WorkshopEvent::kNoValue);
}

// The helper must still answer for this index when this is called, because the item's tags and
// folder decide what is removed.
void DravonCustomContentManager::OnWorkshopItemRemoved(i32 itemIndex)
{
    using namespace CustomContentWorkshop;
    const DravonCustomContentConfig& config = GetDravonCustomContentConfig();
    const WorkshopItem* item = m_workshopHelper ? m_workshopHelper->GetItem(itemIndex) : nullptr;
    if (item == nullptr)
        return;
    if (HasTag(*item, config.m_workshopDwellerTag))
    {
        // Only the list forgets the character: no file is deleted.
        for (i32 i = 0; i < m_dwellers.Size(); ++i)
        {
            // Both conditions matter: the player's own characters are in the same list, and the
            // item index alone must not remove one of them.
            if (m_dwellers[i].m_fromWorkshop && m_dwellers[i].m_workshopItemIndex == itemIndex)
            {
                // Removal shifts the later entries down; the loop ends here, so no entry is
                // skipped.
                m_dwellers.RemoveAt(i);
                break;
            }
        }
    }
    else if (HasTag(*item, config.m_workshopModTag))
    {
        GetDravonModsManager().RemoveWorkshopMod(item->DirectoryPath);
    }
}

WorkshopItem* DravonCustomContentManager::GetItemContent(i32 itemIndex)
{
    return m_workshopHelper ? m_workshopHelper->GetItemContent(itemIndex) : nullptr;
}

// Matches are appended to `items`, which is not emptied first. The pointers are the ones the
// helper returned, not copies.
void DravonCustomContentManager::ListInstalledWorkshopItems(const DynarraySafe<NameString>& filterTags,
                                                            Dynarray<WorkshopItem*>& items)
{
    const i32 count = m_workshopHelper ? m_workshopHelper->GetItemCount() : 0;
    for (i32 index = 0; index < count; ++index)
    {
        WorkshopItem* item = GetItemContent(index);
        if (item != nullptr && CustomContentWorkshop::MatchesFilter(*item, filterTags))
            items.Add(item);
    }
}

void DravonCustomContentManager::ListWorkshopItems(const DynarraySafe<NameString>& filterTags,
                                                   Dynarray<WorkshopItemEntry>& entries)
{
    const i32 count = m_workshopHelper ? m_workshopHelper->GetItemCount() : 0;
    for (i32 index = 0; index < count; ++index)
    {
        const WorkshopItem* item = GetItemContent(index);
        if (item == nullptr || !CustomContentWorkshop::MatchesFilter(*item, filterTags))
            continue;
        WorkshopItemEntry entry;
        // The helper's index, not the position in `entries`: if item 1 of three is filtered out,
        // the two entries carry 0 and 2.
        entry.ItemIndex = index;
        // Items in any other state are listed too, with Installed false.
        entry.Installed = item->State == WorkshopItem::kStateInstalled;
        entry.Title = item->Title;
        entry.Description = item->Description;
        entry.OwnedByUser = item->OwnedByUser;
        entries.Add(entry);
    }
}
